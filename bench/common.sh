# Shared by the benchmark scripts (sourced): the tools they compare with, and map-like tiles.

# Installs libvips-tools, imagemagick and time with apt-get when they are missing (needs root).
install_bench_tools() {
  local missing=() p
  for p in libvips-tools imagemagick time; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
  done
  if ((${#missing[@]})); then
    echo "Installing ${missing[*]}" >&2
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq && apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
  fi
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
