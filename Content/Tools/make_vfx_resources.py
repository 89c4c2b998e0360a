#!/usr/bin/env python3
"""Draws the time line's icon atlases VFXResources.on and .off (128x128 PNGs,
8 x 8 cells of 16 x 16) into Content/Editor/VFXResources.

Icons: 0 bar handle; 1, 2, 3 left cap, middle and right cap of a bar; 4, 5, 6
the same for a secondary bar; 16 expander collapsed; 17 expander expanded.
The drawings are white and grey, tinted by the time line; "on" (the
selection) is brighter than "off". Run again after changing a drawing and
commit the PNGs.
"""
import os
import struct
import sys
import zlib

CELL = 16
SIZE = CELL * 8


def png(pixels):
    raw = b"".join(b"\x00" + bytes(v for p in row for v in p) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", SIZE, SIZE, 8, 6, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def draw(on):
    fill = 255 if on else 170
    edge = 255 if on else 110
    dark = (40, 40, 40, 255)
    p = [[(0, 0, 0, 0)] * SIZE for _ in range(SIZE)]

    def put(icon, x, y, c):
        p[(icon // 8) * CELL + y][(icon % 8) * CELL + x] = c

    grey = (fill, fill, fill, 255)
    rim = (edge, edge, edge, 255)
    # 0: a grip, a narrow upright diamond.
    for y in range(2, 14):
        half = min(y - 2, 13 - y) // 2
        for x in range(8 - half - 1, 8 + half + 1):
            put(0, x, y, grey)
        put(0, 8 - half - 1, y, dark)
        put(0, 8 + half, y, dark)
    # Bars: a band with a dark outline; the caps are rounded at their ends.
    for base, top, bottom in ((1, 2, 13), (4, 5, 10)):
        for x in range(CELL):
            for y in range(top, bottom + 1):
                border = y in (top, bottom)
                c = dark if border else (rim if y == top + 1 else grey)
                put(base + 1, x, y, c)
                # Left cap: rounded over its first three columns.
                cut = max(0, 3 - x) if y in (top, top + 1, bottom - 1, bottom) else 0
                if x >= cut:
                    put(base, x, y, dark if (border or x == cut) else c)
                # Right cap: the mirror.
                rx = CELL - 1 - x
                if x >= cut:
                    put(base + 2, rx, y, dark if (border or x == cut) else c)
    # 16, 17: a boxed plus and minus.
    for icon in (16, 17):
        for y in range(3, 13):
            for x in range(3, 13):
                border = x in (3, 12) or y in (3, 12)
                put(icon, x, y, rim if border else (30, 30, 30, 255))
        for x in range(5, 11):
            put(icon, x, 7, grey)
            put(icon, x, 8, grey)
        if icon == 16:
            for y in range(5, 11):
                put(icon, 7, y, grey)
                put(icon, 8, y, grey)
    return p


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "Editor", "VFXResources")
    os.makedirs(out, exist_ok=True)
    for name, on in (("on", True), ("off", False)):
        with open(os.path.join(out, name + ".png"), "wb") as f:
            f.write(png(draw(on)))


if __name__ == "__main__":
    main()
