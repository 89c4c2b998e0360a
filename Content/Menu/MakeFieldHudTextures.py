#!/usr/bin/env python3
"""Writes the dash gauge's textures of MENU_1040_00_INTER/ (run from anywhere).

tx_dash_bar   8 x 64  the gauge bar: white at the top fading to a pale grey
                      at the bottom (the material tints it)
tx_dash_glow  16 x 16 a soft white disc, the sprint and refill effects' sprite
"""
import functools
import math
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402

write_png = functools.partial(MenuPng.write_png, "MENU_1040_00_INTER")


def bar(x, y):
    v = 255 - (y * 96) // 63
    return (v, v, v, 255)


def glow(x, y):
    d = math.hypot(x - 7.5, y - 7.5) / 7.5
    a = max(0, int(255 * (1.0 - d) ** 1.5)) if d < 1.0 else 0
    return (255, 255, 255, a)


if __name__ == "__main__":
    write_png("tx_dash_bar", 8, 64, bar)
    write_png("tx_dash_glow", 16, 16, glow)
