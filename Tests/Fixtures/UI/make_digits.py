#!/usr/bin/env python3
"""Writes ui_digits.png: a 512 x 512 digit texture of 64-texel cells, eight
a row. Cells 0-9 hold the digits as seven-segment figures, cell 10 a plus,
cell 11 a minus; white on transparent, each cell's top-left texel marked red
so that a test can tell which cell a tile samples."""
import struct
import sys
import zlib

SIZE, CELL = 512, 64
# Segments: a top, b top right, c bottom right, d bottom, e bottom left, f top left, g middle.
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


def segment_rects(seg):
    t, l, w, h = 6, 14, 36, 52  # stroke, left, width, height inside the cell
    top, mid, bottom = 6, 6 + (h - t) // 2, 6 + h - t
    return {
        "a": (l, top, w, t), "g": (l, mid, w, t), "d": (l, bottom, w, t),
        "f": (l, top, t, h // 2), "b": (l + w - t, top, t, h // 2),
        "e": (l, mid, t, h // 2), "c": (l + w - t, mid, t, h // 2),
    }[seg]


def cell_rects(k):
    if k < 10:
        return [segment_rects(s) for s in SEGMENTS[k]]
    if k == 10:
        return [(14, 29, 36, 6), (29, 14, 6, 36)]
    if k == 11:
        return [(14, 29, 36, 6)]
    return []


def main(path):
    px = bytearray(SIZE * SIZE * 4)
    for k in range(12):
        ox, oy = (k % 8) * CELL, (k // 8) * CELL
        for (x, y, w, h) in cell_rects(k):
            for yy in range(oy + y, oy + y + h):
                for xx in range(ox + x, ox + x + w):
                    px[(yy * SIZE + xx) * 4:(yy * SIZE + xx) * 4 + 4] = b"\xff\xff\xff\xff"
        px[(oy * SIZE + ox) * 4:(oy * SIZE + ox) * 4 + 4] = b"\xff\x00\x00\xff"
    raw = b"".join(b"\x00" + bytes(px[y * SIZE * 4:(y + 1) * SIZE * 4]) for y in range(SIZE))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0))
           + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))
    with open(path, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else "ui_digits.png")
