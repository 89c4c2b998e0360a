#!/usr/bin/env python3
"""Writes the PNGs of the menu resources' packages (run from anywhere); the
window skin 0 and scroll bars 0-9 of MENU_9000_00_INTER are MakeMenuTextures.py's.

MENU_9000_00_INTER/ me1v_window_plate02c 64 x 64, window skin 1: three bands
                    (teal, amber, plum), columns 0-7 paler, like plate01c
                    tx_menu_glow 16 x 16, the menu effects' round white glow
MENU_BENCH_0/       the benchmark's scroll bars 0-4: tx_bench_track_v 2 x 8
                    slate, tx_bench_thumb_v 4 x 8 white caps and sky middle,
                    tx_bench_arrow_up / _down 16 x 16 white triangles,
                    tx_bench_end_v 16 x 16 navy
MENU_1020_00_INTER/ me1v_navi_jumpline01a 64 x 16, window skin 2 (the jump
                    line): a gold line on rows 6-9 fading out to the ends
MENU_8000_00_INTER/ me1v_arrow_side01b 16 x 16, a white arrow pointing right
MENU_9200_00_INTER/ tx_portrait_pc0N 32 x 48 (N = 0-2), the party's portraits
MENU_9300_00_INTER/ tx_emblem_0N 24 x 24 (N = 0-2), the party's emblems
MENU_9400_00_INTER/ tx_face_pc0N 32 x 32 (N = 0-2) and tx_face_mons0N (N = 0, 1)
MENU_9900_00_INTER/ tx_menu_white 4 x 4, the resident white texture; tx_shop_cursor_bar 16 x 16,
                    the shop list's see-through cursor bar (white, rows 0-1 and 14-15 stronger)
MENU_9500_00_INTER/ tx_icon_set 64 x 16 (four 16 x 16 icons: red, green,
                    blue, yellow diamonds), tx_key_plate 24 x 24 (grey key
                    plate, 2-texel dark border), tx_key_frame 24 x 24 (white
                    ring for the coloured key frame material), tx_window_back 8 x 8
                    (black, alpha 160: the dimmed background of messages and masks)
MENU_9100_00_INTER/ the item and skill icons of "icon_item" and "icon_skill", 32 x 32 each: a white
                    shape on a coloured disc (ITEM_ICONS, SKILL_ICONS); me1x_skill_iconNNa (NN = 01-09),
                    the equipment styles' icons (STYLE_ICONS)
MENU_9100_01_JA/    the reward item list's and the shop's category tabs, 32 x 32: a dark plate with the category's
                    shape (TAB_ICONS)
Each character colour: pc00 crimson, pc01 azure, pc02 jade, mons00 brown, mons01 violet.
"""
import math
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
from MenuPng import solid, triangle, write_png  # noqa: E402


def bands(top, middle, bottom):
    def pixel(x, y):
        band = top if y < 16 else middle if y < 32 else bottom
        if x < 8:
            band = tuple((c + 255) // 2 for c in band)
        return (*band, 255)
    return pixel


def thumb(x, y):
    return (120, 200, 250, 255) if 3 <= y < 5 else (250, 250, 250, 255)


def glow(x, y):
    d = ((x - 7.5) ** 2 + (y - 7.5) ** 2) ** 0.5
    a = max(0, min(255, int(255 * (1 - d / 8))))
    return (255, 255, 255, a)


def jump_line(x, y):
    if not 6 <= y <= 9:
        return (0, 0, 0, 0)
    fade = min(x, 63 - x) / 16
    return (250, 210, 60, int(255 * min(1.0, fade)))


def portrait(rgb):
    def pixel(x, y):
        head = (x - 15.5) ** 2 + (y - 14) ** 2 <= 64
        body = y >= 26 and abs(x - 15.5) <= 4 + (y - 26) * 0.5
        return (*rgb, 255) if head or body else (30, 30, 40, 255)
    return pixel


def emblem(rgb):
    def pixel(x, y):
        inside = abs(x - 11.5) + abs(y - 11.5) <= 11
        return (*rgb, 255) if inside else (0, 0, 0, 0)
    return pixel


def face(rgb):
    def pixel(x, y):
        d = ((x - 15.5) ** 2 + (y - 15.5) ** 2) ** 0.5
        if d > 15:
            return (0, 0, 0, 0)
        eye = y in (11, 12) and x in (10, 11, 20, 21)
        return (20, 20, 20, 255) if eye else (*rgb, 255)
    return pixel


def icon_set(x, y):
    colours = [(230, 60, 60), (60, 200, 80), (60, 100, 230), (240, 220, 50)]
    cell = x // 16
    inside = abs(x % 16 - 7.5) + abs(y - 7.5) <= 7
    return (*colours[cell], 255) if inside else (0, 0, 0, 0)


def key_plate(x, y):
    border = min(x, y, 23 - x, 23 - y) < 2
    return (40, 40, 40, 255) if border else (170, 170, 170, 255)


def key_frame(x, y):
    d = min(x, y, 23 - x, 23 - y)
    return (255, 255, 255, 255) if d < 3 else (0, 0, 0, 0)


CHARACTERS = {"pc00": (200, 30, 50), "pc01": (40, 120, 230), "pc02": (40, 170, 110),
              "mons00": (140, 90, 40), "mons01": (150, 70, 200)}


def shape(kind, cx, cy):
    """Whether the point (cx, cy) from the centre of a 32 x 32 icon lies in the shape."""
    r = (cx * cx + cy * cy) ** 0.5
    return {
        "blade": abs(cx + cy) <= 2.0 and -11 <= cx <= 11 or abs(cx - cy + 12) <= 1.5 and abs(cx + 6) <= 5,
        "breaker": abs(cx) <= 2 and -4 <= cy <= 12 or -12 <= cy <= -4 and abs(cx) <= 9,
        "pole": abs(cx - cy) <= 1.5 and abs(cx) <= 12 or abs(cx - 9) + abs(cy - 9) <= 4,
        "shield": abs(cx) <= 10 and -11 <= cy <= 2 or cy > 2 and abs(cx) <= 10 - (cy - 2) * 1.1,
        "ring": 6 <= r <= 10,
        "bottle": abs(cx) <= 3 and -12 <= cy <= -5 or ((cx * cx) + (cy - 3) ** 2) ** 0.5 <= 9,
        "crystal": abs(cx) * 1.6 + abs(cy) <= 13,
        "claw": any(abs(cx - c - cy * 0.3) <= 1.5 and -10 <= cy <= 10 for c in (-6, 0, 6)),
        "key": 4 <= ((cx + 6) ** 2 + cy * cy) ** 0.5 <= 7 or -1 <= cy <= 1 and -1 <= cx <= 12
               or 8 <= cx <= 10 and 0 <= cy <= 5,
        "coin": r <= 11 and not (r >= 8 and abs(cy) < 1),
        "dot": r <= 5,
        "star": r <= 4 + 8 * abs(((math.atan2(cy, cx) * 5 / math.pi) % 2) - 1),
        "wave": abs(cy - 5 * math.sin(cx / 3.0)) <= 2.5 and abs(cx) <= 12,
        "all": abs(cx) <= 10 and abs(cy) <= 10 and (abs(cx) >= 7 or abs(cy) >= 7 or abs(cx) <= 2),
    }[kind]


def icon(kind, rgb):
    def pixel(x, y):
        cx, cy = x - 15.5, y - 15.5
        if shape(kind, cx, cy):
            return (255, 255, 255, 255)
        return (*rgb, 255) if cx * cx + cy * cy <= 15.5 ** 2 else (0, 0, 0, 0)
    return pixel


def tab(kind):
    def pixel(x, y):
        cx, cy = x - 15.5, y - 15.5
        if shape(kind, cx, cy):
            return (250, 235, 190, 255)
        rim = min(x, y, 31 - x, 31 - y) < 2
        return (220, 180, 90, 255) if rim else (30, 34, 56, 230)
    return pixel


# icon_item: number, texture, shape, colour (numbers 1-5 equipment, 10 tools, 20 materials,
# 30 monster items, 40 key items, 99 money).
ITEM_ICONS = [
    (0, "tx_icon_item_none", "dot", (90, 90, 100)),
    (1, "tx_icon_item_blade", "blade", (70, 90, 140)),
    (2, "tx_icon_item_breaker", "breaker", (120, 80, 60)),
    (3, "tx_icon_item_pole", "pole", (60, 110, 90)),
    (4, "tx_icon_item_shield", "shield", (90, 90, 150)),
    (5, "tx_icon_item_accessory", "ring", (150, 80, 150)),
    (10, "tx_icon_item_dougu", "bottle", (60, 150, 90)),
    (20, "tx_icon_item_material", "crystal", (60, 130, 170)),
    (30, "tx_icon_item_mons", "claw", (150, 100, 50)),
    (40, "tx_icon_item_daiji", "key", (190, 150, 40)),
    (99, "tx_icon_item_money", "coin", (200, 160, 30)),
]
# icon_skill: the icon number of a battle_act_category_sub row.
SKILL_ICONS = [
    (0, "tx_icon_skill_none", "dot", (90, 90, 100)),
    (1, "tx_icon_skill_arts", "blade", (170, 70, 60)),
    (2, "tx_icon_skill_magic", "star", (70, 90, 190)),
    (3, "tx_icon_skill_support", "wave", (60, 150, 110)),
]
# The equipment styles' icons of the equipment-slot screen, styles 0-8.
STYLE_ICONS = [
    ("me1x_skill_icon01a", "blade", (150, 60, 60)),
    ("me1x_skill_icon02a", "breaker", (150, 100, 50)),
    ("me1x_skill_icon03a", "pole", (60, 120, 80)),
    ("me1x_skill_icon04a", "shield", (70, 80, 160)),
    ("me1x_skill_icon05a", "ring", (140, 70, 150)),
    ("me1x_skill_icon06a", "star", (60, 110, 170)),
    ("me1x_skill_icon07a", "wave", (50, 140, 140)),
    ("me1x_skill_icon08a", "crystal", (100, 100, 170)),
    ("me1x_skill_icon09a", "key", (170, 140, 50)),
]
# The category tabs of MENU_9100_01_JA.
TAB_ICONS = [
    ("me1x_itemtab_icon01a", "all"),
    ("me1x_skilltab_icon01a", "blade"),
    ("me1x_skilltab_icon02a", "breaker"),
    ("me1x_skilltab_icon03a", "pole"),
    ("me1x_itemtab_icon03a", "shield"),
    ("me1x_itemtab_icon04a", "ring"),
    ("me1x_itemtab_icon05a", "bottle"),
    ("me1x_itemtab_icon06a", "crystal"),
    ("me1x_itemtab_icon07a", "claw"),
    ("me1x_itemtab_icon08a", "coin"),
    ("me1x_itemtab_icon11a", "blade"),
]

if __name__ == "__main__":
    write_png("MENU_9000_00_INTER", "me1v_window_plate02c", 64, 64,
              bands((60, 180, 170), (230, 170, 50), (150, 60, 140)))
    write_png("MENU_9000_00_INTER", "tx_menu_glow", 16, 16, glow)
    write_png("MENU_BENCH_0", "tx_bench_track_v", 2, 8, solid((90, 100, 120)))
    write_png("MENU_BENCH_0", "tx_bench_thumb_v", 4, 8, thumb)
    write_png("MENU_BENCH_0", "tx_bench_arrow_up", 16, 16, triangle((250, 250, 250), "up"))
    write_png("MENU_BENCH_0", "tx_bench_arrow_down", 16, 16, triangle((250, 250, 250), "down"))
    write_png("MENU_BENCH_0", "tx_bench_end_v", 16, 16, solid((30, 40, 90)))
    write_png("MENU_1020_00_INTER", "me1v_navi_jumpline01a", 64, 16, jump_line)
    write_png("MENU_8000_00_INTER", "me1v_arrow_side01b", 16, 16, triangle((250, 250, 250), "right"))
    for n in range(3):
        rgb = CHARACTERS["pc%02d" % n]
        write_png("MENU_9200_00_INTER", "tx_portrait_pc%02d" % n, 32, 48, portrait(rgb))
        write_png("MENU_9300_00_INTER", "tx_emblem_%02d" % n, 24, 24, emblem(rgb))
        write_png("MENU_9400_00_INTER", "tx_face_pc%02d" % n, 32, 32, face(rgb))
    for n in range(2):
        write_png("MENU_9400_00_INTER", "tx_face_mons%02d" % n, 32, 32, face(CHARACTERS["mons%02d" % n]))
    write_png("MENU_9900_00_INTER", "tx_menu_white", 4, 4, solid((255, 255, 255)))
    write_png("MENU_9900_00_INTER", "tx_shop_cursor_bar", 16, 16,
              lambda x, y: (255, 255, 255, 170 if y < 2 or y > 13 else 70))
    write_png("MENU_9500_00_INTER", "tx_icon_set", 64, 16, icon_set)
    write_png("MENU_9500_00_INTER", "tx_key_plate", 24, 24, key_plate)
    write_png("MENU_9500_00_INTER", "tx_key_frame", 24, 24, key_frame)
    write_png("MENU_9500_00_INTER", "tx_window_back", 8, 8, lambda x, y: (0, 0, 0, 160))
    for _, name, kind, rgb in ITEM_ICONS + SKILL_ICONS:
        write_png("MENU_9100_00_INTER", name, 32, 32, icon(kind, rgb))
    for name, kind, rgb in STYLE_ICONS:
        write_png("MENU_9100_00_INTER", name, 32, 32, icon(kind, rgb))
    for name, kind in TAB_ICONS:
        write_png("MENU_9100_01_JA", name, 32, 32, tab(kind))
