#!/usr/bin/env python3
"""Usage: write_png.py FILE WIDTH HEIGHT [BLUE]

Writes an RGB PNG whose pixel (x, y) is (x mod 256, y mod 256, BLUE), BLUE 128 unless given, for
the command-line tests."""
import struct
import sys
import zlib

path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
blue = int(sys.argv[4]) if len(sys.argv) > 4 else 128
pattern = bytearray(b"".join(bytes((x % 256, 0, blue)) for x in range(w)))
rows = bytearray()
for y in range(h):
    pattern[1::3] = bytes((y % 256,)) * w
    rows += b"\0" + pattern


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(bytes(rows))) + chunk(b"IEND", b"")
with open(path, "wb") as out:
    out.write(png)
