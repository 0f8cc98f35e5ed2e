#!/usr/bin/env python3
"""Usage: make_tiles.py SOURCE_PNG OUT_DIR

Makes the picture the web-map pages show and cuts it into map tiles at one zoom level:
  OUT_DIR/picture.png   SOURCE mirrored into a 2 x 2 block (twice its width and height), so that
                        a full-screen map can pan a few tiles from either corner and still show
                        nothing but the picture; the test compares the merged map with this file
  OUT_DIR/tiles/X/Y.png 256 x 256 RGB tiles, tile (X, Y) holding picture pixels from (256 X, 256 Y);
                        the edge tiles are padded with magenta, which the picture never shows
  OUT_DIR/picture.json  {"width": W, "height": H, "tile": 256, "columns": C, "rows": R}
The pages show the tiles at exactly one screen pixel per picture pixel."""
import json
import os
import sys

from PIL import Image, ImageOps

TILE = 256
PAD = (255, 0, 255)


def make(source, out):
    quarter = Image.open(source).convert("RGB")
    w, h = quarter.size
    picture = Image.new("RGB", (2 * w, 2 * h))
    picture.paste(quarter, (0, 0))
    picture.paste(ImageOps.mirror(quarter), (w, 0))
    picture.paste(ImageOps.flip(quarter), (0, h))
    picture.paste(ImageOps.flip(ImageOps.mirror(quarter)), (w, h))
    width, height = picture.size
    columns, rows = -(-width // TILE), -(-height // TILE)
    os.makedirs(out, exist_ok=True)
    for x in range(columns):
        os.makedirs(os.path.join(out, "tiles", str(x)), exist_ok=True)
        for y in range(rows):
            tile = Image.new("RGB", (TILE, TILE), PAD)
            tile.paste(picture.crop((x * TILE, y * TILE, min(width, (x + 1) * TILE),
                                     min(height, (y + 1) * TILE))), (0, 0))
            tile.save(os.path.join(out, "tiles", str(x), f"{y}.png"), compress_level=1)
    picture.save(os.path.join(out, "picture.png"), compress_level=1)
    with open(os.path.join(out, "picture.json"), "w") as f:
        json.dump({"width": width, "height": height, "tile": TILE, "columns": columns,
                   "rows": rows}, f)


if __name__ == "__main__":
    make(sys.argv[1], sys.argv[2])
