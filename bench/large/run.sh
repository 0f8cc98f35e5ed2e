#!/usr/bin/env bash
# Large maps: merges ROWSxCOLS tiles of 1280 x 720 with map-like content into one merged map and
# cuts it into the PDF atlas (and the Word atlas, when the program has `loxera word`). For each size
# it prints wall time and peak memory (/usr/bin/time -v) of
#   - `loxera merge` beside `vips arrayjoin` of the same tiles, and `loxera merge` of the tiles as a
#     capture with a 64 px band leaves them (polohy.txt: each tile at its place on the grid less
#     the band, a few pixels astray as the drags put them),
#   - `loxera pdf` (ratio 2, overlap 1 cm) beside the floor: one-thread zlib level 7 of the same
#     page images' bytes (build/ci/bench/loxera_zlib_floor, compression time only),
#   - `loxera word`, when there is one,
# and checks that `loxera pdf --threads 1` writes the same bytes as the default run (apart from
# the creation and modification dates, which are the time of each run).
#
# Usage: bench/large/run.sh [SIZE ...]   SIZE is ROWSxCOLS; default: 36x36 20x20 (1.19 and 0.37
# gigapixels). LOXERA=path/to/loxera (default build/ci/bin/loxera). BENCH_TILES=DIR keeps the 8 x 8
# generated base tiles in DIR for the next run; larger grids repeat them (tile (c, r) shows base
# tile ((c-1) mod 8 + 1, (r-1) mod 8 + 1)). BENCH_WORK=DIR puts the maps and atlases there (they
# take a few GiB; default: a temporary folder, removed at the end). ONE_THREAD=0 skips the
# one-thread PDF run.
# Needs libvips-tools, imagemagick, time and bc; when one is missing it stops at once, saying
# which and how to install it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
repo=$(cd "$here/../.." && pwd)
loxera=${LOXERA:-$repo/build/ci/bin/loxera}
floor_bin=$(dirname "$loxera")/../bench/loxera_zlib_floor
sizes=("$@")
((${#sizes[@]})) || sizes=(36x36 20x20)
tile_w=1280 tile_h=720 base=8

source "$repo/bench/common.sh"
require_bench_tools
vips=/usr/bin/vips
# vips arrayjoin keeps every tile open.
ulimit -n 8192 2>/dev/null || ulimit -n "$(ulimit -Hn)"

work=${BENCH_WORK:-}
if [[ -z $work ]]; then
  work=$(mktemp -d)
  trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work"
tiles_dir=${BENCH_TILES:-$work/base}
mkdir -p "$tiles_dir"
[[ -f $tiles_dir/col-${base}_row${base}.png ]] ||
  make_tiles "$tiles_dir" "$base" "$base" "$tile_w" "$tile_h"

wall= peak_mib=
measure() {  # command... ; sets wall and peak_mib
  /usr/bin/time -v -o "$work/time.txt" nice -n 10 "$@" >"$work/out.txt" 2>"$work/err.txt" || {
    cat "$work/err.txt" >&2
    exit 1
  }
  wall=$(seconds "$(sed -n 's/.*Elapsed (wall clock) time (h:mm:ss or m:ss): //p' "$work/time.txt")")
  peak_mib=$(($(sed -n 's/.*Maximum resident set size (kbytes): //p' "$work/time.txt") / 1024))
}
row() {  # size step wall peak note
  printf '| %-9s | %-34s | %8.1f | %8s | %s\n' "$1" "$2" "$3" "$4" "$5" | tee -a "$work/table.txt"
}

has_word=0
"$loxera" --help 2>/dev/null | grep -q "^  word " && has_word=1
echo "$(nproc) cores, load $(cut -d' ' -f1 /proc/loadavg); loxera $loxera" >&2
printf '| %-9s | %-34s | %8s | %8s | %s\n' size step "wall s" "peak MiB" note | tee "$work/table.txt"
for size in "${sizes[@]}"; do
  rows=${size%x*} cols=${size#*x}
  megapixels=$((rows * cols * tile_w * tile_h / 1000000))
  label="${size} (${megapixels} MP)"
  tiles=$work/tiles_$size out=$work/out_$size
  rm -rf "$tiles" "$out" && mkdir -p "$tiles" "$out" "$work/data_$size"
  list=()
  for ((r = 1; r <= rows; r++)); do
    for ((c = 1; c <= cols; c++)); do
      ln -s "$tiles_dir/col-$(((c - 1) % base + 1))_row$(((r - 1) % base + 1)).png" \
        "$tiles/col-${c}_row${r}.png"
      list+=("$tiles/col-${c}_row${r}.png")
    done
  done
  export XDG_DATA_HOME=$work/data_$size
  echo "$label: merging ..." >&2
  measure "$loxera" merge --rows "$rows" --cols "$cols" --direction down-right --images "$tiles" \
    --output "$out"
  merge_wall=$wall
  row "$size" "loxera merge" "$wall" "$peak_mib" "$(($(stat -c %s "$out/Velunor.png") >> 20)) MiB PNG, ${megapixels} MP"
  measure "$vips" arrayjoin "${list[*]}" "$out/vips.png" --across "$cols"
  row "$size" "vips arrayjoin" "$wall" "$peak_mib" \
    "$(($(stat -c %s "$out/vips.png") >> 20)) MiB PNG; loxera/vips wall $(printf %.2f "$(bc -l <<<"$merge_wall / $wall")")"
  rm -f "$out/vips.png"
  python3 - "$rows" "$cols" "$tile_w" "$tile_h" >"$tiles/polohy.txt" <<'PY'
import sys
rows, cols, w, h = map(int, sys.argv[1:])
band = 64
print("loxera-tile-positions 1\ndirection 1\nband", band)
for c in range(1, cols + 1):
    for r in range(1, rows + 1):
        astray = (c * 7 + r * 3) % 5 - 2
        print(f"col-{c}_row{r}.png {(c - 1) * (w - band) + astray} {(r - 1) * (h - band) - astray}")
PY
  mkdir -p "$out/band"
  measure "$loxera" merge --rows "$rows" --cols "$cols" --direction down-right --images "$tiles" \
    --output "$out/band"
  row "$size" "loxera merge, 64 px band" "$wall" "$peak_mib" \
    "$(($(stat -c %s "$out/band/Velunor.png") >> 20)) MiB PNG; tiles at measured places"
  rm -rf "$tiles/polohy.txt" "$out/band"

  echo "$label: PDF ..." >&2
  pdf_ini=$XDG_DATA_HOME/Loxera/pdf.ini
  measure "$floor_bin" "$out/Velunor.png" "$pdf_ini"
  floor=$(sed -n 's/^floor \([0-9.]*\) s.*/\1/p' "$work/out.txt")
  row "$size" "floor: zlib -7, one thread" "$floor" "$peak_mib" "$(cat "$work/out.txt")"
  measure "$loxera" pdf "$out/Velunor.png"
  atlas=$XDG_DATA_HOME/Loxera/vysledne_pdf.pdf
  row "$size" "loxera pdf" "$wall" "$peak_mib" \
    "$(($(stat -c %s "$atlas") >> 20)) MiB PDF; pdf/floor $(printf %.2f "$(bc -l <<<"$wall / $floor")")"
  if [[ ${ONE_THREAD:-1} != 0 ]]; then
    mv "$atlas" "$out/two.pdf"
    measure "$loxera" pdf --threads 1 "$out/Velunor.png"
    # The same bytes, apart from the creation and modification dates (the time of each run).
    same=differ
    python3 -c '
import re, sys
a, b = (re.sub(rb"D:\d{14}", b"D:00000000000000", open(f, "rb").read()) for f in sys.argv[1:])
sys.exit(a != b)' "$atlas" "$out/two.pdf" && same="same bytes as the default run (dates aside)"
    row "$size" "loxera pdf --threads 1" "$wall" "$peak_mib" "$same"
    [[ $same != differ ]] || { echo "one-thread PDF differs" >&2; exit 1; }
    rm -f "$out/two.pdf"
  fi
  rm -f "$atlas"
  if ((has_word)); then
    measure "$loxera" word "$out/Velunor.png"
    row "$size" "loxera word" "$wall" "$peak_mib" \
      "word/floor $(printf %.2f "$(bc -l <<<"$wall / $floor")")"
  fi
  rm -rf "$tiles" "$out"
done
echo "Table: $work/table.txt" >&2
