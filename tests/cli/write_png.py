#!/usr/bin/env python3
"""Usage: write_png.py FILE WIDTH HEIGHT

Writes an RGB PNG whose pixel (x, y) is (x mod 256, y mod 256, 128), for the command-line tests."""
import struct
import sys
import zlib

path, w, h = sys.argv[1], int(sys.argv[2]), int(sys.argv[3])
rows = b"".join(b"\0" + b"".join(bytes((x % 256, y % 256, 128)) for x in range(w))
                for y in range(h))


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))


png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
with open(path, "wb") as out:
    out.write(png)
