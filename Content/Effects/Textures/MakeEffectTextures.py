#!/usr/bin/env python3
"""Writes the effect textures of this folder (run from anywhere):

DigitAtlas.png   64 x 64, a 4 x 4 grid of 16-pixel cells: the digits 0-9 as
                 seven-segment glyphs (cells 0-9), a leading "+" (10), and
                 two trailing marks, one bar (11) and two bars (12).
Flipbook2x2.png  32 x 32, four 16-pixel frames: red, green, blue, white
                 squares of growing size (frames 0-3, left to right, top to
                 bottom).
"""
import os
import struct
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))


def write_png(path, width, height, pixels):
    rows = b"".join(b"\x00" + bytes(pixels[y * width * 4:(y + 1) * width * 4]) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as out:
        out.write(png)


# Segments a-g of each digit (a top, b top right, c bottom right, d bottom,
# e bottom left, f top left, g middle).
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


def digit_atlas():
    size, cell = 64, 16
    px = [0] * (size * size * 4)

    def fill(x0, y0, x1, y1):
        for y in range(y0, y1):
            for x in range(x0, x1):
                i = (y * size + x) * 4
                px[i:i + 4] = [255, 255, 255, 255]

    for n in range(13):
        ox, oy = (n % 4) * cell, (n // 4) * cell
        if n < 10:
            s = SEGMENTS[n]
            boxes = {
                "a": (4, 2, 12, 4), "b": (10, 2, 12, 8), "c": (10, 8, 12, 14), "d": (4, 12, 12, 14),
                "e": (4, 8, 6, 14), "f": (4, 2, 6, 8), "g": (4, 7, 12, 9),
            }
            for seg in s:
                x0, y0, x1, y1 = boxes[seg]
                fill(ox + x0, oy + y0, ox + x1, oy + y1)
        elif n == 10:
            fill(ox + 3, oy + 7, ox + 13, oy + 9)
            fill(ox + 7, oy + 3, ox + 9, oy + 13)
        elif n == 11:
            fill(ox + 7, oy + 3, ox + 9, oy + 13)
        else:
            fill(ox + 4, oy + 3, ox + 6, oy + 13)
            fill(ox + 10, oy + 3, ox + 12, oy + 13)
    write_png(os.path.join(HERE, "DigitAtlas.png"), size, size, px)


def flipbook():
    size, cell = 32, 16
    px = [0] * (size * size * 4)
    colours = [(255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)]
    for n, rgb in enumerate(colours):
        ox, oy = (n % 2) * cell, (n // 2) * cell
        half = 2 + n * 2
        for y in range(8 - half, 8 + half):
            for x in range(8 - half, 8 + half):
                i = ((oy + y) * size + ox + x) * 4
                px[i:i + 4] = [rgb[0], rgb[1], rgb[2], 255]
    write_png(os.path.join(HERE, "Flipbook2x2.png"), size, size, px)


if __name__ == "__main__":
    digit_atlas()
    flipbook()
