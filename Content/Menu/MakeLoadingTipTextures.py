#!/usr/bin/env python3
"""Writes the loading tips' pictures of MENU_1080_01_INTER/ (run from anywhere).

Each tip has two pictures, <base>a and <base>b, 64 x 36 (the 16:9 of their
widgets), a vertical gradient in the tip's colour with a paler left band on
"a" and a paler right band on "b":
  tips_0000a/b   blue     tips_0001a/b   green
"""
import functools
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402

write_png = functools.partial(MenuPng.write_png, "MENU_1080_01_INTER")


def picture(rgb, pale_left):
    def pixel(x, y):
        shade = 0.55 + 0.45 * (1.0 - y / 35.0)
        colour = [int(c * shade) for c in rgb]
        if (x < 12) if pale_left else (x >= 52):
            colour = [(c + 255) // 2 for c in colour]
        return (*colour, 255)
    return pixel


if __name__ == "__main__":
    for base, rgb in (("tips_0000", (60, 110, 220)), ("tips_0001", (60, 190, 90))):
        write_png(base + "a", 64, 36, picture(rgb, True))
        write_png(base + "b", 64, 36, picture(rgb, False))
