#!/usr/bin/env python3
"""Writes the configuration screen's textures of MENU_9600_00_INTER/ (run from anywhere).

tx_conf_knob    16 x 32  the slider knob: a rounded white bar with a darker rim
tx_conf_switch  128 x 32 a switch box: its left half the lit look (a bright
                         rim round a pale see-through plate), its right half
                         the dim look (a grey rim round a dark one), so that
                         the caption under it shows; the material tints both
tx_conf_gauge   8 x 8    the slider's track piece: white
"""
import functools
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402

write_png = functools.partial(MenuPng.write_png, "MENU_9600_00_INTER")


def knob(x, y):
    rim = x in (0, 15) or y in (0, 31)
    corner = (x in (0, 15)) and (y in (0, 31))
    if corner:
        return (0, 0, 0, 0)
    return (150, 150, 150, 255) if rim else (255, 255, 255, 255)


def switch(x, y):
    half, u = divmod(x, 64)
    rim = u in (0, 1, 62, 63) or y in (0, 1, 30, 31)
    if half == 0:
        return (255, 255, 255, 255) if rim else (120, 170, 255, 110)
    return (110, 110, 110, 255) if rim else (40, 40, 40, 90)


if __name__ == "__main__":
    write_png("tx_conf_knob", 16, 32, knob)
    write_png("tx_conf_switch", 128, 32, switch)
    write_png("tx_conf_gauge", 8, 8, MenuPng.solid((255, 255, 255)))
