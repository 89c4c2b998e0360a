"""The menu texture scripts' PNG writer and shared pixel patterns.

write_png(package, name, width, height, pixel) writes Content/Menu/<package>/<name>.png,
8-bit RGBA, pixel(x, y) giving each texel's (r, g, b, a).
"""
import os
import struct
import zlib

ROOT = os.path.dirname(os.path.abspath(__file__))


def write_png(package, name, width, height, pixel):
    folder = os.path.join(ROOT, package)
    os.makedirs(folder, exist_ok=True)
    rows = b"".join(
        b"\x00" + b"".join(bytes(pixel(x, y)) for x in range(width)) for y in range(height))

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b"")
    with open(os.path.join(folder, name + ".png"), "wb") as out:
        out.write(png)


def solid(rgb):
    return lambda x, y: (*rgb, 255)


def triangle(rgb, direction):
    """A 16 x 16 triangle pointing in direction ("up", "down", "left", "right")."""
    def pixel(x, y):
        # Distance along the arrow (0 at its tip) and across it.
        along, across = {"up": (y, x), "down": (15 - y, x), "left": (x, y), "right": (15 - x, y)}[direction]
        inside = 2 <= along <= 13 and abs(across - 7.5) <= (along - 2) / 2 + 0.5
        return (*rgb, 255) if inside else (0, 0, 0, 0)
    return pixel
