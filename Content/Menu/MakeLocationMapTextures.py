#!/usr/bin/env python3
"""Writes the location-map screen's texture (run from anywhere).

MENU_1020_01_INTER/ tx_lmap_none 8 x 8, what the location-map material shows
              until the screen hands it the area's map: a dark blue field.
"""
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
from MenuPng import write_png  # noqa: E402


def lmap_none(x, y):
    return (20, 30, 60, 255)


write_png("MENU_1020_01_INTER", "tx_lmap_none", 8, 8, lmap_none)
