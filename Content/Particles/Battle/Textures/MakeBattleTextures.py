#!/usr/bin/env python3
"""Writes the battle effects' textures into this folder (run from anywhere).
The build imports every PNG here into the package VFX_BattleTex.

VFX_Spark.png   32 x 32, a four-pointed star with a soft round core.
VFX_Slash.png   64 x 16, a crescent streak, brightest at its leading (right)
                end and fading towards its tail.
VFX_Ring.png    32 x 32, a soft ring (the skill burst's shock wave).
VFX_Digits.png  64 x 64, a 4 x 4 grid of 16-pixel cells: the digits 0-9 in
                cells 0-9, white with a black outline; the other cells empty.
VFX_Popup.png   64 x 96, six 64 x 16 rows: the outlined words MISS, GUARD,
                COUNTER, BASH, RESIST (the reaction pop-ups), then an empty
                row (the glyph of a pop-up index that names no word).

Colour comes from the particles' vertex colour: every glyph and shape is
white (its outline black) with the shape in the alpha channel.
"""
import math
import os
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
# The PNG writer of the other effect textures.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(HERE, "..", "..", "..", "Effects", "Textures"))
from MakeEffectTextures import write_png  # noqa: E402


def shape(width, height, alpha):
    """White pixels whose alpha is alpha(x, y) in 0..1 (pixel centres)."""
    px = []
    for y in range(height):
        for x in range(width):
            a = max(0.0, min(1.0, alpha(x + 0.5, y + 0.5)))
            px += [255, 255, 255, int(round(a * 255))]
    return px


def spark(x, y):
    dx, dy = (x - 16) / 16, (y - 16) / 16
    r = math.hypot(dx, dy)
    core = 1.6 * max(0.0, 1.0 - r / 0.7)
    spikes = max(0.0, 1.0 - abs(dx) * 9) * max(0.0, 1.0 - abs(dy)) + \
        max(0.0, 1.0 - abs(dy) * 9) * max(0.0, 1.0 - abs(dx))
    return core + spikes


def slash(x, y):
    # An arc of a circle below the strip: thin at both ends, thick where it is brightest.
    t = x / 64
    centre = 4 + 7 * (1 - (2 * t - 1) ** 2)
    half = 0.8 + 4.2 * math.sin(math.pi * t) * math.sqrt(t)
    d = abs((16 - y) - centre)
    return 1.6 * max(0.0, 1.0 - d / half) * (0.2 + 0.8 * t)


def ring(x, y):
    r = math.hypot(x - 16, y - 16) / 16
    return max(0.0, 1.0 - abs(r - 0.75) / 0.18)


# 5 x 7 glyphs, rows top to bottom.
GLYPHS = {
    "0": ["01110", "10001", "10011", "10101", "11001", "10001", "01110"],
    "1": ["00100", "01100", "00100", "00100", "00100", "00100", "01110"],
    "2": ["01110", "10001", "00001", "00010", "00100", "01000", "11111"],
    "3": ["11110", "00001", "00001", "01110", "00001", "00001", "11110"],
    "4": ["00010", "00110", "01010", "10010", "11111", "00010", "00010"],
    "5": ["11111", "10000", "11110", "00001", "00001", "10001", "01110"],
    "6": ["00110", "01000", "10000", "11110", "10001", "10001", "01110"],
    "7": ["11111", "00001", "00010", "00100", "01000", "01000", "01000"],
    "8": ["01110", "10001", "10001", "01110", "10001", "10001", "01110"],
    "9": ["01110", "10001", "10001", "01111", "00001", "00010", "01100"],
    "A": ["01110", "10001", "10001", "11111", "10001", "10001", "10001"],
    "B": ["11110", "10001", "10001", "11110", "10001", "10001", "11110"],
    "C": ["01110", "10001", "10000", "10000", "10000", "10001", "01110"],
    "D": ["11110", "10001", "10001", "10001", "10001", "10001", "11110"],
    "E": ["11111", "10000", "10000", "11110", "10000", "10000", "11111"],
    "G": ["01110", "10001", "10000", "10111", "10001", "10001", "01111"],
    "H": ["10001", "10001", "10001", "11111", "10001", "10001", "10001"],
    "I": ["01110", "00100", "00100", "00100", "00100", "00100", "01110"],
    "M": ["10001", "11011", "10101", "10101", "10001", "10001", "10001"],
    "N": ["10001", "11001", "10101", "10011", "10001", "10001", "10001"],
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "R": ["11110", "10001", "10001", "11110", "10100", "10010", "10001"],
    "S": ["01111", "10000", "10000", "01110", "00001", "00001", "11110"],
    "T": ["11111", "00100", "00100", "00100", "00100", "00100", "00100"],
    "U": ["10001", "10001", "10001", "10001", "10001", "10001", "01110"],
}


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.fill = [[False] * width for _ in range(height)]

    def glyph(self, ch, ox, oy, scale):
        for gy, row in enumerate(GLYPHS[ch]):
            for gx, bit in enumerate(row):
                if bit == "1":
                    for sy in range(scale):
                        for sx in range(scale):
                            self.fill[oy + gy * scale + sy][ox + gx * scale + sx] = True

    def pixels(self):
        """White fill, a one-pixel black outline around it, clear elsewhere."""
        px = []
        for y in range(self.height):
            for x in range(self.width):
                if self.fill[y][x]:
                    px += [255, 255, 255, 255]
                elif any(0 <= x + dx < self.width and 0 <= y + dy < self.height and self.fill[y + dy][x + dx]
                         for dx in (-1, 0, 1) for dy in (-1, 0, 1)):
                    px += [0, 0, 0, 255]
                else:
                    px += [0, 0, 0, 0]
        return px


def digits():
    c = Canvas(64, 64)
    for n in range(10):
        # 10 x 14 glyph centred in its 16-pixel cell.
        c.glyph(str(n), (n % 4) * 16 + 3, (n // 4) * 16 + 1, 2)
    return c.pixels()


POPUP_WORDS = ["MISS", "GUARD", "COUNTER", "BASH", "RESIST"]


def popup():
    c = Canvas(64, 96)
    for row, word in enumerate(POPUP_WORDS):
        # 5 x 7 letters 6 pixels apart, centred in the 64 x 16 row.
        x = (64 - (6 * len(word) - 1)) // 2
        for ch in word:
            c.glyph(ch, x, row * 16 + 4, 1)
            x += 6
    return c.pixels()


if __name__ == "__main__":
    for name, width, height, pixels in [
        ("VFX_Spark.png", 32, 32, shape(32, 32, spark)),
        ("VFX_Slash.png", 64, 16, shape(64, 16, slash)),
        ("VFX_Ring.png", 32, 32, shape(32, 32, ring)),
        ("VFX_Digits.png", 64, 64, digits()),
        ("VFX_Popup.png", 64, 96, popup()),
    ]:
        write_png(os.path.join(HERE, name), width, height, pixels)
