#!/usr/bin/env python3
"""Draws the designers' AI-map bitmaps of the sample boards into Content/AImap.

Each board is a 512 x 512 Windows bitmap of 24 bits per pixel, one pixel a
cell: white is open ground, the table's other colours are blocked. Board 1
is open ground of 128 x 128 cells around the world origin (cells 192-319 on
both axes) with a blocked square of 8 x 8 cells at cells 272-279, the board
that BB_0001.t3d holds as runs. Run again after changing a drawing and commit
the bitmaps.
"""
import os
import struct
import sys

SIDE = 512
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
GREY = (150, 150, 150)


def bitmap(pixels):
    """A bottom-up 24-bit bitmap of rows of (r, g, b), the top row first."""
    data = b"".join(bytes(v for r, g, b in row for v in (b, g, r)) for row in reversed(pixels))
    header = struct.pack("<2sIHHI", b"BM", 54 + len(data), 0, 0, 54)
    info = struct.pack("<IiiHHIIiiII", 40, SIDE, SIDE, 1, 24, 0, len(data), 2835, 2835, 0, 0)
    return header + info + data


def board_0001():
    pixels = [[BLACK] * SIDE for _ in range(SIDE)]
    for y in range(192, 320):
        for x in range(192, 320):
            pixels[y][x] = WHITE
    for y in range(272, 280):
        for x in range(272, 280):
            pixels[y][x] = GREY
    return pixels


BOARDS = {"BB_0001": board_0001}


def main():
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "AImap")
    for name, draw in BOARDS.items():
        path = os.path.join(out, name + ".bmp")
        with open(path, "wb") as f:
            f.write(bitmap(draw()))
        print(os.path.normpath(path))
    return 0


if __name__ == "__main__":
    sys.exit(main())
