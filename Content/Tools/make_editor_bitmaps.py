#!/usr/bin/env python3
"""Draws the editor's named tool bitmaps (16x16 PNGs, the Vorl time-line
tools 18x18) into Content/Editor/Bitmaps.

Each bitmap is a few lines and boxes on a transparent ground; run again after
changing a drawing and commit the PNGs.
"""
import os
import struct
import sys
import zlib

SIZE = 16


def png(pixels):
    size = len(pixels)
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


class Canvas:
    def __init__(self, size=SIZE):
        self.size = size
        self.p = [[(0, 0, 0, 0)] * size for _ in range(size)]

    def dot(self, x, y, c):
        if 0 <= x < self.size and 0 <= y < self.size:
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


# The Vorl time-line tool bar's pictures (18x18).


def list_view(c):
    # Rename: a list with a text cursor.
    c.box(1, 2, 16, 15, DARK, PAPER)
    for y in (5, 8, 11):
        c.line(3, y, 10, y, BLUE)
    c.line(13, 4, 13, 13, RED)
    c.line(12, 4, 14, 4, RED)
    c.line(12, 13, 14, 13, RED)


def move_up(c):
    c.box(2, 11, 15, 15, DARK, PAPER)
    c.arrow(8, 10, 8, 1, GREEN)
    c.arrow(9, 10, 9, 1, GREEN)


def move_down(c):
    c.box(2, 2, 15, 6, DARK, PAPER)
    c.arrow(8, 7, 8, 16, BLUE)
    c.arrow(9, 7, 9, 16, BLUE)


def letter_a(c):
    # Track names.
    c.line(3, 15, 8, 2, DARK)
    c.line(9, 2, 14, 15, DARK)
    c.line(8, 2, 9, 2, DARK)
    c.line(5, 10, 12, 10, DARK)


def ball(c, colour, edge):
    for y in range(18):
        for x in range(18):
            d = (x - 8.5) ** 2 + (y - 8.5) ** 2
            if d <= 42:
                c.dot(x, y, edge if d > 30 else colour)


def takoyaki(c):
    ball(c, (200, 130, 60), (120, 70, 30))
    c.line(5, 6, 12, 6, (90, 50, 20))
    c.dot(10, 10, GREEN)
    c.dot(6, 11, GREEN)


def cascade_collision(c):
    c.box(2, 5, 13, 15, DARK, PAPER)
    c.line(2, 5, 5, 2, DARK)
    c.line(13, 5, 16, 2, DARK)
    c.line(5, 2, 16, 2, DARK)
    c.line(16, 2, 16, 12, DARK)
    c.line(16, 12, 13, 15, DARK)
    c.line(5, 10, 10, 10, RED)
    c.line(7, 8, 7, 12, RED)


def vorl_collision(c):
    # A capsule.
    c.line(5, 4, 5, 13, GREEN)
    c.line(12, 4, 12, 13, GREEN)
    for x0, x1, y in ((6, 11, 1), (6, 11, 16)):
        c.line(x0, y, x1, y, GREEN)
    for x, y in ((5, 3), (5, 2), (12, 3), (12, 2), (5, 14), (5, 15), (12, 14), (12, 15)):
        c.dot(x, y, GREEN)
    c.line(6, 8, 11, 8, GREEN)


def camera_mesh(c):
    c.box(1, 6, 11, 14, DARK, (120, 120, 140))
    c.line(12, 8, 16, 5, DARK)
    c.line(12, 12, 16, 15, DARK)
    c.line(16, 5, 16, 15, DARK)
    ball_at = [(4, 3), (8, 3)]
    for x, y in ball_at:
        c.box(x - 1, y - 1, x + 1, y + 1, DARK, DARK)


def screen_16x9(c):
    c.box(0, 4, 17, 13, DARK, BLUE)
    c.box(2, 6, 15, 11, BLUE, (140, 170, 230))


def screen_full(c):
    c.box(0, 1, 17, 16, DARK, (140, 170, 230))
    for x0, y0, x1, y1 in ((7, 7, 2, 3), (10, 7, 15, 3), (7, 10, 2, 14), (10, 10, 15, 14)):
        c.arrow(x0, y0, x1, y1, DARK)


def loop_end(c):
    ring = [(4, 3), (9, 2), (13, 4), (14, 8), (13, 12), (9, 14), (5, 13)]
    for (x0, y0), (x1, y1) in zip(ring, ring[1:]):
        c.line(x0, y0, x1, y1, BLUE)
    c.arrow(8, 13, 4, 13, BLUE)
    c.box(1, 2, 3, 9, RED, RED)


def screen_capture(c):
    c.box(0, 2, 17, 15, DARK, PAPER)
    for y in range(18):
        for x in range(18):
            if (x - 8.5) ** 2 + (y - 8.5) ** 2 <= 12:
                c.dot(x, y, RED)


TOOL_BITMAPS = {
    "ListView": list_view,
    "KIS_Parent": move_up,
    "Prop_NewObject": move_down,
    "MaterialEditor_A": letter_a,
    "ME_Sphere": takoyaki,
    "CASC_ShowVFXCollision": cascade_collision,
    "VORL_SHOWCOLLISION": vorl_collision,
    "VORL_CAMMESH01": camera_mesh,
    "SCREEN_16x9": screen_16x9,
    "SCREEN_FULL": screen_full,
    "VORL_LOOP_END": loop_end,
    "SCREEN_CAPTURE": screen_capture,
}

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
    for size, bitmaps in ((SIZE, BITMAPS), (18, TOOL_BITMAPS)):
        for name, draw in bitmaps.items():
            c = Canvas(size)
            draw(c)
            with open(os.path.join(out, name + ".png"), "wb") as f:
                f.write(png(c.p))


if __name__ == "__main__":
    main()
