#!/usr/bin/env python3
"""Writes the location-map texture of the field test map TST_0060 (run from anywhere).

FLD_LMAP_TST/ tx_lmap_tst_0060 128 x 224, the map of TST_0060: world X 4800
              at the top down to -800 at the bottom, world Y -1600 at the left
              across to 1600 (25 world units a texel). Grass, the road along
              Y = 0, a square of sand at the gather point (1800, 200) and the
              gate to TST_0000 as a red band at X 4400-4700.
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
from MenuPng import write_png  # noqa: E402


def tst_0060(x, y):
    wx = 4800 - y * 25
    wy = -1600 + x * 25
    if 4400 <= wx < 4700 and -400 <= wy < 400:
        return (190, 50, 40, 255)
    if abs(wx - 1800) < 100 and abs(wy - 200) < 100:
        return (220, 200, 120, 255)
    if abs(wy) < 100:
        return (210, 190, 140, 255)
    if x % 32 == 0 or y % 32 == 0:
        return (50, 95, 45, 255)
    return (80, 140, 70, 255)


write_png("FLD_LMAP_TST", "tx_lmap_tst_0060", 128, 224, tst_0060)
