#!/usr/bin/env python3
"""Writes the navigation-map textures of the field test maps (run from anywhere).

FLD_NAVI_TST/ tx_navi_tst_0010 256 x 256, the map of TST_0010: world X 8000
              at the top down to -8000 at the bottom, world Y -8000 at the left
              across to 8000 (62.5 world units a texel). Grass with a darker
              grid every 2000 units, a north-south road on Y = 0 and an
              east-west road on X = 1000 (the player's start), a pond around
              (-3000, 3000) and a house around (3000, -3000).
MENU_1020_00_INTER/ tx_navi_icon 16 x 16, the navigation map's icons: a white
              dot with a soft edge, tinted by each icon effect.
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
from MenuPng import write_png  # noqa: E402


def tst_0010(x, y):
    if (x - 176) ** 2 + (y - 176) ** 2 <= 20 ** 2:
        return (60, 110, 200, 255)
    if 68 <= x < 92 and 68 <= y < 92:
        return (150, 90, 50, 255)
    if 124 <= x < 132 or 108 <= y < 116:
        return (210, 190, 140, 255)
    if x % 32 == 0 or y % 32 == 0:
        return (50, 95, 45, 255)
    return (80, 140, 70, 255)


def navi_icon(x, y):
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    a = max(0, min(255, int(255 * (7.5 - d) / 2)))
    return (255, 255, 255, a)


write_png("MENU_1020_00_INTER", "tx_navi_icon", 16, 16, navi_icon)
write_png("FLD_NAVI_TST", "tx_navi_tst_0010", 256, 256, tst_0010)
