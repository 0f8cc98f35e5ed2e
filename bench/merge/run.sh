#!/usr/bin/env bash
# Merge benchmark: 8 x 8 tiles of 1280 x 720 with map-like content, merged by `loxera merge`,
# by libvips (`vips arrayjoin`) and by ImageMagick (`montage`) in the same run. Prints wall time,
# peak memory (/usr/bin/time -v) and output size of each, and checks that loxera's map has the
# same pixels as libvips's.
#
# Usage: bench/merge/run.sh [path/to/loxera]   (default: build/ci/bin/loxera)
# Each program runs $RUNS times (default 3), interleaved; the best wall time and the highest peak
# memory are printed. BENCH_TILES=DIR keeps the generated tiles in DIR and reuses them next time
# (generating them takes a few minutes).
# Needs libvips-tools, imagemagick, time and bc; when one is missing it stops at once, saying
# which and how to install it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
loxera=${1:-$repo/build/ci/bin/loxera}
rows=8 cols=8 tile_w=1280 tile_h=720

source "$repo/bench/common.sh"
require_bench_tools
# The programs of the packages, by their full paths.
montage=/usr/bin/montage vips=/usr/bin/vips

runs=${RUNS:-3}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
tiles_dir=${BENCH_TILES:-$work/tiles}
mkdir -p "$tiles_dir" "$work/data"
# Debian's ImageMagick policy caps the pixel cache at 1 GiB of disk, too little for montage's
# 59-megapixel canvas; this policy lets it use memory as it does by default elsewhere.
mkdir -p "$work/magick"
cat >"$work/magick/policy.xml" <<'POLICY'
<policymap>
  <policy domain="resource" name="memory" value="4GiB"/>
  <policy domain="resource" name="map" value="4GiB"/>
  <policy domain="resource" name="disk" value="8GiB"/>
  <policy domain="resource" name="area" value="1GP"/>
  <policy domain="resource" name="width" value="64KP"/>
  <policy domain="resource" name="height" value="64KP"/>
</policymap>
POLICY

tiles=()
for ((r = 1; r <= rows; r++)); do
  for ((c = 1; c <= cols; c++)); do
    tiles+=("$tiles_dir/col-${c}_row${r}.png")
  done
done

[[ -f ${tiles[-1]} ]] || make_tiles "$tiles_dir" "$rows" "$cols" "$tile_w" "$tile_h"

declare -A best_wall peak_kb out_bytes
measure() {  # name output command...
  local name=$1 output=$2
  shift 2
  rm -f "$output"
  /usr/bin/time -v -o "$work/$name.time" "$@" >/dev/null 2>"$work/$name.err" || {
    cat "$work/$name.err" >&2
    exit 1
  }
  local wall rss
  wall=$(seconds "$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/$name.time")")
  rss=$(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/$name.time")
  if [[ -z ${best_wall[$name]:-} ]] || (($(echo "$wall < ${best_wall[$name]}" | bc))); then
    best_wall[$name]=$wall
  fi
  ((rss > ${peak_kb[$name]:-0})) && peak_kb[$name]=$rss
  out_bytes[$name]=$(stat -c %s "$output")
}

echo "Merging, $runs runs each ($(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg)) ..." >&2
mkdir -p "$work/loxera"
for ((run = 1; run <= runs; run++)); do
  measure loxera "$work/loxera/Velunor.png" env XDG_DATA_HOME="$work/data" "$loxera" merge \
    --rows $rows --cols $cols --direction down-right --images "$tiles_dir" --output "$work/loxera"
  measure libvips "$work/vips.png" "$vips" arrayjoin "${tiles[*]}" "$work/vips.png" --across $cols
  measure montage "$work/montage.png" env MAGICK_CONFIGURE_PATH="$work/magick" "$montage" \
    "${tiles[@]}" -tile ${cols}x${rows} -geometry +0+0 "PNG24:$work/montage.png"
done
for name in loxera libvips montage; do
  printf '%-8s wall %6.2f s   peak memory %7.1f MiB   output %6.2f MiB\n' "$name" \
    "${best_wall[$name]}" "$(echo "${peak_kb[$name]} / 1024" | bc -l)" \
    "$(echo "${out_bytes[$name]} / 1048576" | bc -l)"
done
printf 'loxera / libvips: wall %.2f, peak memory %.2f, output %.3f\n' \
  "$(echo "${best_wall[loxera]} / ${best_wall[libvips]}" | bc -l)" \
  "$(echo "${peak_kb[loxera]} / ${peak_kb[libvips]}" | bc -l)" \
  "$(echo "${out_bytes[loxera]} / ${out_bytes[libvips]}" | bc -l)"

"$vips" relational "$work/loxera/Velunor.png" "$work/vips.png" "$work/equal.v" equal
if [[ $("$vips" min "$work/equal.v") == 255* ]]; then
  echo "loxera's map has the same pixels as libvips's"
else
  echo "loxera's map differs from libvips's" >&2
  exit 1
fi
