#!/usr/bin/env python3
"""Writes the window textures of MENU_9000_00_INTER/ (run from anywhere).

me1v_window_plate01c.png  64 x 64, the window skin in three bands: top rows
                          0-15 red, middle rows 16-31 green, bottom rows
                          32-63 blue; columns 0-7 of every band are paler,
                          so a mirrored tile shows its stripe on the right.
Scroll-bar textures, one per scroll-bar material, each its own colour:
  tx_scroll_track_v    2 x 8   grey          tx_scroll_track_h    8 x 2   grey
  tx_scroll_thumb_v    4 x 8   caps yellow (rows 0-2, 5-7), middle orange (3-4)
  tx_scroll_thumb_h    8 x 4   the same across (columns)
  tx_scroll_arrow_up   16 x 16 cyan triangle pointing up; _down, _left,
                       _right likewise (magenta, lime, violet)
  tx_scroll_end_v      16 x 16 dark grey square; tx_scroll_end_h dark brown
The magic chance window's own scroll-bar textures (its select window's slots):
  me1v_scroll_bar01    2 x 8   the track, grey; me1v_scroll_bar02 4 x 8 the thumb
  me1v_scroll_tri01    16 x 16 the arrow, a cyan triangle pointing up
"""
import functools
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402
from MenuPng import solid, triangle  # noqa: E402

write_png = functools.partial(MenuPng.write_png, "MENU_9000_00_INTER")


def skin(x, y):
    band = (220, 70, 70) if y < 16 else (70, 200, 70) if y < 32 else (70, 70, 220)
    if x < 8:
        band = tuple((c + 255) // 2 for c in band)
    return (*band, 255)


def thumb(across):
    def pixel(x, y):
        t = x if across else y
        return (250, 140, 20, 255) if 3 <= t < 5 else (250, 230, 40, 255)
    return pixel


if __name__ == "__main__":
    write_png("me1v_window_plate01c", 64, 64, skin)
    write_png("tx_scroll_track_v", 2, 8, solid((160, 160, 160)))
    write_png("tx_scroll_thumb_v", 4, 8, thumb(False))
    write_png("tx_scroll_arrow_up", 16, 16, triangle((40, 220, 230), "up"))
    write_png("tx_scroll_arrow_down", 16, 16, triangle((230, 40, 200), "down"))
    write_png("tx_scroll_end_v", 16, 16, solid((70, 70, 70)))
    write_png("tx_scroll_track_h", 8, 2, solid((160, 160, 160)))
    write_png("tx_scroll_thumb_h", 8, 4, thumb(True))
    write_png("tx_scroll_arrow_left", 16, 16, triangle((140, 230, 40), "left"))
    write_png("tx_scroll_arrow_right", 16, 16, triangle((150, 80, 230), "right"))
    write_png("tx_scroll_end_h", 16, 16, solid((110, 70, 40)))
    write_png("me1v_scroll_bar01", 2, 8, solid((160, 160, 160)))
    write_png("me1v_scroll_bar02", 4, 8, thumb(False))
    write_png("me1v_scroll_tri01", 16, 16, triangle((40, 220, 230), "up"))
