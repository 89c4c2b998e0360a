#!/usr/bin/env python3
"""Draws the sprite set editor's pictures.

Content/Effects/Textures/SpriteFlipbook.png: a 256x128 flip-book sheet of
8x4 cells of 32x32, each numbered 0-31 (row by row) on its own colour, for
the UV key generation. Content/Editor/Bitmaps: the layer tree's 16x15 icons
on the mask grey (192, 192, 192). Run again after changing a drawing and
commit the PNGs.
"""
import os
import sys

MASK = (192, 192, 192)

# 3x5 digits, rows top to bottom, bit 2 the left column.
DIGITS = {
    "0": (7, 5, 5, 5, 7), "1": (2, 6, 2, 2, 7), "2": (7, 1, 7, 4, 7), "3": (7, 1, 7, 1, 7),
    "4": (5, 5, 7, 1, 1), "5": (7, 4, 7, 1, 7), "6": (7, 4, 7, 5, 7), "7": (7, 1, 1, 1, 1),
    "8": (7, 5, 7, 5, 7), "9": (7, 5, 7, 1, 7),
}


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "Effects", "Textures"))
from MakeEffectTextures import write_png as _write_rgba  # noqa: E402


def write_png(path, rows):
    _write_rgba(path, len(rows[0]), len(rows), [v for row in rows for p in row for v in p + (255,)])


def grid(w, h, c):
    return [[c] * w for _ in range(h)]


def rect(p, x0, y0, x1, y1, c, fill=False):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            if fill or x in (x0, x1) or y in (y0, y1):
                p[y][x] = c


def number(p, x, y, text, scale, c):
    for i, ch in enumerate(text):
        for r, bits in enumerate(DIGITS[ch]):
            for col in range(3):
                if bits & (4 >> col):
                    rect(p, x + (i * 4 + col) * scale, y + r * scale, x + (i * 4 + col + 1) * scale - 1,
                         y + (r + 1) * scale - 1, c, True)


def flipbook():
    p = grid(256, 128, (0, 0, 0))
    for cell in range(32):
        cx, cy = (cell % 8) * 32, (cell // 8) * 32
        hue = (40 + (cell * 7) % 32 * 6, 60 + (cell * 13) % 32 * 5, 90 + (cell * 5) % 32 * 5)
        rect(p, cx, cy, cx + 31, cy + 31, hue, True)
        rect(p, cx, cy, cx + 31, cy + 31, (255, 255, 255))
        text = str(cell)
        width = (len(text) * 4 - 1) * 3
        number(p, cx + (32 - width) // 2, cy + 8, text, 3, (255, 255, 255))
    return p


def folder(open_):
    p = grid(16, 15, MASK)
    rect(p, 1, 3, 6, 4, (160, 120, 0), True)
    rect(p, 1, 4, 14, 12, (200, 160, 40), True)
    rect(p, 1, 4, 14, 12, (120, 90, 0))
    if open_:
        rect(p, 3, 7, 15, 12, (240, 200, 80), True)
    return p


def document(mark):
    p = grid(16, 15, MASK)
    rect(p, 3, 1, 12, 13, (255, 255, 255), True)
    rect(p, 3, 1, 12, 13, (64, 64, 64))
    for y in (4, 6, 8):
        rect(p, 5, y, 10, y, (128, 128, 128))
    if mark:
        rect(p, 9, 9, 14, 14, mark, True)
    return p


def texture():
    p = grid(16, 15, MASK)
    for y in range(2, 13):
        for x in range(2, 14):
            p[y][x] = (230, 230, 230) if ((x - 2) // 3 + (y - 2) // 3) % 2 else (60, 120, 200)
    return p


ICONS = {
    "FolderClosed": lambda: folder(False),
    "FolderOpen": lambda: folder(True),
    "Texture": texture,
    "SCC_Doc": lambda: document(None),
    "SCC_ReadOnly": lambda: document((128, 128, 128)),
    "SCC_CheckedOut": lambda: document((0, 170, 0)),
    "SCC_CheckedOutOther": lambda: document((0, 90, 220)),
    "SCC_NotCurrent": lambda: document((230, 160, 0)),
    "SCC_NotInDepot": lambda: document((210, 30, 30)),
}


def main():
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..")
    write_png(os.path.join(root, "Effects", "Textures", "SpriteFlipbook.png"), flipbook())
    for name, draw in ICONS.items():
        write_png(os.path.join(root, "Editor", "Bitmaps", name + ".png"), draw())
    return 0


if __name__ == "__main__":
    sys.exit(main())
