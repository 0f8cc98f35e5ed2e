# Shared by the benchmark scripts (sourced): the tools they compare with, and map-like tiles.

# The programs the benchmarks compare with or measure by, each with its Debian package. The
# benchmarks install nothing, and scripts/install-deps.sh leaves these out: the program and its
# tests do not need them.
bench_tools=(
  /usr/bin/vips libvips-tools
  /usr/bin/convert imagemagick
  /usr/bin/montage imagemagick
  /usr/bin/time time
  bc bc
)

# Stops the benchmark when any of bench_tools is missing, naming each missing program with its
# package and the command that installs them.
require_bench_tools() {
  local missing=() packages=() i
  for ((i = 0; i < ${#bench_tools[@]}; i += 2)); do
    command -v "${bench_tools[i]}" >/dev/null && continue
    missing+=("${bench_tools[i]} (package ${bench_tools[i + 1]})")
    [[ " ${packages[*]} " == *" ${bench_tools[i + 1]} "* ]] || packages+=("${bench_tools[i + 1]}")
  done
  ((${#missing[@]} == 0)) && return 0
  local list
  list=$(printf ', %s' "${missing[@]}")
  echo "$0: missing ${list:2}." >&2
  echo "Install with (as root): apt-get install --no-install-recommends ${packages[*]}" >&2
  exit 1
}

# make_tiles DIR ROWS COLS TILE_W TILE_H: ROWS x COLS tiles col-<c>_row<r>.png with map-like content
# (bench/merge/make_map.py drawn by ImageMagick), named as a down-right capture run names them:
# col-c_row-r is column c, row r from the top left.
make_tiles() {
  local dir=$1 rows=$2 cols=$3 tile_w=$4 tile_h=$5 r c
  echo "Generating $rows x $cols tiles of $tile_w x $tile_h ..." >&2
  python3 "$(dirname "${BASH_SOURCE[0]}")/merge/make_map.py" $((tile_w * cols)) $((tile_h * rows)) \
    >"$dir/map.mvg"
  /usr/bin/convert "mvg:$dir/map.mvg" -crop "${tile_w}x${tile_h}" +repage "PNG24:$dir/t_%02d.png"
  rm -f "$dir/map.mvg"
  # The crops are numbered row by row.
  for ((r = 1; r <= rows; r++)); do
    for ((c = 1; c <= cols; c++)); do
      mv "$dir/t_$(printf %02d $(((r - 1) * cols + c - 1))).png" "$dir/col-${c}_row${r}.png"
    done
  done
}

# seconds H:MM:SS or M:SS.SS: the time in seconds, as /usr/bin/time -v prints it.
seconds() {
  awk -F: '{ s = 0; for (i = 1; i <= NF; i++) s = s * 60 + $i; print s }' <<<"$1"
}
