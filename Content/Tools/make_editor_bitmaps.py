#!/usr/bin/env python3
"""Draws the editor's named tool bitmaps (16x16 PNGs) into Content/Editor/Bitmaps.

Each bitmap is a few lines and boxes on a transparent ground; run again after
changing a drawing and commit the PNGs.
"""
import os
import struct
import sys
import zlib

SIZE = 16


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    def __init__(self):
        self.p = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def dot(self, x, y, c):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            self.p[y][x] = c + (255,)

    def line(self, x0, y0, x1, y1, c):
        n = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(n + 1):
            self.dot(round(x0 + (x1 - x0) * i / n), round(y0 + (y1 - y0) * i / n), c)

    def box(self, x0, y0, x1, y1, c, fill=None):
        for y in range(y0, y1 + 1):
            for x in range(x0, x1 + 1):
                edge = x in (x0, x1) or y in (y0, y1)
                if edge:
                    self.dot(x, y, c)
                elif fill:
                    self.dot(x, y, fill)

    def arrow(self, x0, y0, x1, y1, c):
        self.line(x0, y0, x1, y1, c)
        dx, dy = (x1 > x0) - (x1 < x0), (y1 > y0) - (y1 < y0)
        # Two barbs turned back from the tip, 45 degrees either side.
        for k in (1, 2):
            for sx, sy in ((-dx - dy, -dy + dx), (-dx + dy, -dy - dx)):
                bx, by = (sx > 0) - (sx < 0), (sy > 0) - (sy < 0)
                self.dot(x1 + bx * k, y1 + by * k, c)


RED, GREEN, BLUE = (220, 40, 40), (40, 170, 40), (40, 80, 220)
DARK, PAPER, GOLD = (40, 40, 40), (250, 250, 240), (230, 180, 40)


def new(c):
    c.box(3, 1, 12, 14, DARK, PAPER)
    c.line(9, 1, 12, 4, DARK)


def open_(c):
    c.box(1, 5, 14, 13, DARK, GOLD)
    c.box(1, 3, 6, 5, DARK, GOLD)


def save_all(c):
    c.box(1, 1, 10, 10, DARK, BLUE)
    c.box(5, 5, 14, 14, DARK, BLUE)
    c.box(7, 6, 12, 9, DARK, PAPER)


def save(c):
    c.box(2, 2, 13, 13, DARK, BLUE)
    c.box(5, 2, 10, 6, DARK, PAPER)
    c.box(4, 9, 11, 13, DARK, PAPER)


def folder_open(c):
    c.box(1, 3, 6, 5, DARK, GOLD)
    c.box(1, 5, 12, 13, DARK, GOLD)
    c.line(4, 8, 15, 8, DARK)
    c.line(4, 8, 1, 13, DARK)
    c.line(15, 8, 12, 13, DARK)


def clear_previews(c):
    c.box(2, 2, 13, 13, DARK, PAPER)
    c.line(4, 4, 11, 11, RED)
    c.line(11, 4, 4, 11, RED)


def undo(c):
    c.arrow(12, 8, 3, 8, BLUE)
    c.line(12, 8, 12, 12, BLUE)


def redo(c):
    c.arrow(3, 8, 12, 8, BLUE)
    c.line(3, 8, 3, 12, BLUE)


def translate(c):
    c.arrow(8, 8, 14, 8, RED)
    c.arrow(8, 8, 8, 2, GREEN)
    c.arrow(8, 8, 3, 13, BLUE)


def rotate(c):
    ring = [(5, 2), (8, 1), (11, 2), (13, 4), (14, 7), (13, 10), (11, 12), (8, 13), (5, 12), (3, 10), (2, 7)]
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        c.line(x0, y0, x1, y1, GREEN)
    for x, y in [(5, 2), (4, 1), (4, 3), (6, 3)]:
        c.dot(x, y, GREEN)


def scale(c):
    c.box(2, 6, 9, 13, DARK, PAPER)
    c.arrow(9, 6, 14, 1, RED)


def scale_non_uniform(c):
    c.box(2, 5, 10, 10, DARK, PAPER)
    c.arrow(10, 8, 15, 8, RED)
    c.arrow(6, 5, 6, 1, GREEN)


def browser(c):
    c.box(1, 2, 14, 13, DARK, PAPER)
    for x0 in (3, 9):
        for y0 in (4, 9):
            c.box(x0, y0, x0 + 3, y0 + 2, BLUE, BLUE)


def realtime(c):
    c.box(2, 2, 13, 13, DARK, PAPER)
    c.line(7, 7, 7, 3, RED)
    c.line(7, 7, 10, 9, RED)


def axis(c):
    # The SRT tool: three axes from one corner.
    c.arrow(3, 12, 14, 12, RED)
    c.arrow(3, 12, 3, 1, GREEN)
    c.arrow(3, 12, 10, 5, BLUE)


BITMAPS = {
    "New": new,
    "Open": open_,
    "SaveAll": save_all,
    "Save": save,
    "Btn_FolderOpen": folder_open,
    "ClearPreviews": clear_previews,
    "Undo": undo,
    "Redo": redo,
    "WidgetTranslate": translate,
    "WidgetRotate": rotate,
    "WidgetScale": scale,
    "WidgetScaleNonUniform": scale_non_uniform,
    "Browser": browser,
    "Realtime": realtime,
    "axis": axis,
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Editor", "Bitmaps")
    os.makedirs(out, exist_ok=True)
    for name, draw in BITMAPS.items():
        c = Canvas()
        draw(c)
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(c.p))


if __name__ == "__main__":
    main()
