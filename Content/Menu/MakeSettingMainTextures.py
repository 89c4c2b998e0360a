#!/usr/bin/env python3
"""Writes the settings screen's tab icons and OK button (run from anywhere).

MENU_9100_01_JA/ me1x_systab_icon01a (system: a gear), 02a (graphics: a monitor), 03a (keyboard:
                 three rows of keys), 04a (pad: a controller), 05a (mouse) 32 x 32: a white mark on
                 a dark plate; me1x_sys_ok01a (the button) and me1x_sys_ok02a (the button with the
                 cursor) 120 x 44: "OK" in white on a slate and on an amber plate, a lighter rim
"""
import math
import os
import sys

sys.dont_write_bytecode = True
from MenuPng import write_png  # noqa: E402

PLATE = (40, 44, 60, 255)
MARK = (250, 250, 250, 255)


def gear(x, y):
    dx, dy = x - 15.5, y - 15.5
    r = math.hypot(dx, dy)
    teeth = math.cos(8 * math.atan2(dy, dx)) > 0.3
    return 4 < r < 9 or (9 <= r < 12 and teeth)


def monitor(x, y):
    frame = 4 <= x <= 27 and 6 <= y <= 21 and (x in (4, 5, 26, 27) or y in (6, 7, 20, 21))
    stand = (14 <= x <= 17 and 22 <= y <= 24) or (9 <= x <= 22 and 25 <= y <= 26)
    return frame or stand


def keyboard(x, y):
    rows = {9: 4, 15: 4, 21: 8}
    for top, left in rows.items():
        if top <= y <= top + 3:
            return left <= x <= 31 - left and (x - left) % 5 < 3
    return False


def pad(x, y):
    body = abs(y - 17) <= 5 and 5 <= x <= 26
    grips = math.hypot(x - 8, y - 22) < 4.5 or math.hypot(x - 23, y - 22) < 4.5
    hole = (abs(x - 10) <= 2 and y == 16) or (x == 10 and abs(y - 16) <= 2) or math.hypot(x - 21, y - 16) < 1.6
    return (body or grips) and not hole


def mouse(x, y):
    inside = ((x - 15.5) / 8) ** 2 + ((y - 16.5) / 12) ** 2 < 1
    split = (x in (15, 16) and y < 14) or (y == 13 and 8 <= x <= 23)
    return inside and not split


# "O" and "K" in a 5 x 7 grid.
LETTERS = {
    "O": ["01110", "10001", "10001", "10001", "10001", "10001", "01110"],
    "K": ["10001", "10010", "10100", "11000", "10100", "10010", "10001"],
}


def button(plate, rim):
    def pixel(x, y):
        if x < 2 or y < 2 or x > 117 or y > 41:
            return (*rim, 255)
        # Two letters of 5 x 7 cells of 4 texels, 4 texels apart, centred.
        gx, gy = x - 38, y - 8
        if 0 <= gy < 28 and 0 <= gx < 44:
            letter, lx = divmod(gx, 24)
            if lx < 20 and LETTERS["OK"[letter]][gy // 4][lx // 4] == "1":
                return MARK
        return (*plate, 255)
    return pixel


def icon(mark):
    return lambda x, y: MARK if mark(x, y) else PLATE


def main():
    for n, mark in enumerate((gear, monitor, keyboard, pad, mouse), 1):
        write_png("MENU_9100_01_JA", "me1x_systab_icon%02da" % n, 32, 32, icon(mark))
    write_png("MENU_9100_01_JA", "me1x_sys_ok01a", 120, 44, button((70, 84, 116), (120, 136, 170)))
    write_png("MENU_9100_01_JA", "me1x_sys_ok02a", 120, 44, button((214, 134, 40), (250, 200, 120)))


if __name__ == "__main__":
    main()
