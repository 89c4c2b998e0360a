#!/usr/bin/env python3
"""Writes the quest screen's tab icons (run from anywhere).

MENU_9100_02_JA/ me1x_questtab_icon01a (occurred: an exclamation mark),
                 me1x_questtab_icon02a (in progress: an arrow),
                 me1x_questtab_icon03a (suspended: two bars),
                 me1x_questtab_icon05a (failed: a cross) 32 x 32, a dark plate
                 with a mark in the category's colour, beside the guild
                 script's me1x_questtab_icon06a (all)
"""
import sys

sys.dont_write_bytecode = True
from MenuPng import write_png  # noqa: E402


def tab(kind, rgb):
    def pixel(x, y):
        plate = (40, 44, 60, 255)
        dx, dy = x - 15.5, y - 15.5
        if kind == "occurred":
            mark = abs(dx) < 2.5 and (-10 < dy < 4 or 6 < dy < 10)
        elif kind == "progress":
            mark = (abs(dy) < 2.5 and -10 < dx < 4) or (abs(dy) < 10 - (dx - 1) and 1 <= dx <= 10)
        elif kind == "suspended":
            mark = abs(dy) < 9 and (2.5 < abs(dx) < 6.5)
        else:
            mark = abs(dx) < 9 and abs(dy) < 9 and (abs(dx - dy) < 2.2 or abs(dx + dy) < 2.2)
        return (*rgb, 255) if mark else plate
    return pixel


for name, kind, rgb in [("me1x_questtab_icon01a", "occurred", (250, 220, 90)),
                        ("me1x_questtab_icon02a", "progress", (110, 200, 250)),
                        ("me1x_questtab_icon03a", "suspended", (200, 200, 210)),
                        ("me1x_questtab_icon05a", "failed", (240, 90, 80))]:
    write_png("MENU_9100_02_JA", name, 32, 32, tab(kind, rgb))
