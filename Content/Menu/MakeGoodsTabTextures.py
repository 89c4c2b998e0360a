#!/usr/bin/env python3
"""Writes the goods screen's sub-list tab icons (run from anywhere), in the
look of the category tabs of MakeMenuResourceTextures.py (its plate, rim and
shapes, with a few shapes of the goods' own).

MENU_9100_01_JA/ me1x_itemtab_icon52a-58a (tools: herbs, potions, lotions,
                 bombs, scrolls, special, others), me1x_itemtab_icon62a-67a
                 (materials: ores, plants, precious metals, natural, animal,
                 others), me1x_itemtab_icon10a (key items) 32 x 32, and
                 me1x_itemtab_blank01a, the bare tab plate the goods tab row
                 shows where it has no icon
"""
import math
import sys

sys.dont_write_bytecode = True
import MakeMenuResourceTextures as resources  # noqa: E402
from MenuPng import write_png  # noqa: E402


def goods_shape(kind, cx, cy):
    """The goods' own shapes, else the category tabs' ones."""
    r = math.hypot(cx, cy)
    own = {
        "leaf": abs(cx) <= 6 * math.cos(cy / 8.0) and abs(cy) <= 11 or abs(cx) <= 1 and 8 <= cy <= 13,
        "drop": (r <= 8 and cy >= -2) or (cy < -2 and abs(cx) <= (cy + 13) * 0.6),
        "bomb": math.hypot(cx + 1, cy - 2) <= 8 or abs(cx - 6) <= 1.5 and -11 <= cy <= -5,
        "scroll": abs(cx) <= 9 and abs(cy) <= 6 or abs(cy) <= 9 and abs(abs(cx) - 9) <= 2,
        "nugget": abs(cx) + abs(cy) * 1.4 <= 12 and cy >= -8,
        "bone": abs(cy) <= 2 and abs(cx) <= 9 or abs(abs(cx) - 9) <= 3 and abs(abs(cy) - 3) <= 3,
        "none": False,
    }
    return own[kind] if kind in own else resources.shape(kind, cx, cy)


def goods_tab(kind):
    """The category tab of MakeMenuResourceTextures with the goods' shapes."""
    bare = resources.tab("dot")  # its plate and rim, a dot in the middle
    mark = bare(15, 15)  # a texel of the dot: the shapes' colour
    plate = bare(8, 8)  # a texel off the dot and the rim

    def pixel(x, y):
        cx, cy = x - 15.5, y - 15.5
        if goods_shape(kind, cx, cy):
            return mark
        return plate if resources.shape("dot", cx, cy) else bare(x, y)
    return pixel


GOODS_TABS = [
    ("me1x_itemtab_icon52a", "leaf"),
    ("me1x_itemtab_icon53a", "bottle"),
    ("me1x_itemtab_icon54a", "drop"),
    ("me1x_itemtab_icon55a", "bomb"),
    ("me1x_itemtab_icon56a", "scroll"),
    ("me1x_itemtab_icon58a", "star"),
    ("me1x_itemtab_icon57a", "dot"),
    ("me1x_itemtab_icon62a", "crystal"),
    ("me1x_itemtab_icon63a", "leaf"),
    ("me1x_itemtab_icon64a", "nugget"),
    ("me1x_itemtab_icon65a", "wave"),
    ("me1x_itemtab_icon66a", "bone"),
    ("me1x_itemtab_icon67a", "dot"),
    ("me1x_itemtab_icon10a", "key"),
    ("me1x_itemtab_blank01a", "none"),
]

if __name__ == "__main__":
    for name, kind in GOODS_TABS:
        write_png("MENU_9100_01_JA", name, 32, 32, goods_tab(kind))
