#!/usr/bin/env python3
"""Writes the settings main panel's widgets into scene ui_system_01 of MENU_0080_00_JA.t3d
(run from anywhere; the block between its two marker lines is replaced, or added after
the scene's "system_Panel_end" object the first time).

Frame: backdrop 34, header band 33, list frame 32, list bottom edge 651, key-guide rule 139,
OK button 68 (652 while it has the cursor), the key guide 627 (text 624), the page title 27
(text 2), the two extra key-guide texts 10 and 14 (texts 0 and 1) with their effects 5621 and 5622,
the tab list 23 of five cells holding the tab image 24, the tab effects 690 and 689, the fade
band panels 624 (top limit, fade-in end) and 625 (8 above the fade-out start and bottom limit),
the slider effects 886, 887, 857, 856, 865, 866, and the page texts: text n is widget 10000 + n
unless the panel names its widget; the value texts are text boxes.
"""
import os

import SettingSceneSystem
import SettingSceneGraphics
import SettingSceneKeyboard
import SettingScenePad
import SettingSceneMouse
from SettingSceneKit import effect, image, panel, place, text, write_block

PAGES = (SettingSceneSystem, SettingSceneGraphics, SettingSceneKeyboard, SettingScenePad, SettingSceneMouse)

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "MENU_0080_00_JA.t3d")
BEGIN = "    // settings main panel: widgets (MakeSettingMainScene.py)\n"
END = "    // settings main panel: end\n"

NAMED = {0: 10, 1: 14, 2: 27, 3: 544, 4: 542, 5: 628, 6: 17, 15: 684, 40: 735, 43: 747, 50: 767,
         54: 5195, 58: 813, 61: 802, 90: 1023, 378: 2636, 382: 2649, 450: 3542, 453: 3543,
         583: 5005, 624: 627}
LABELS = {0: "ks_setting_default", 1: "ks_setting_page", 624: "ks_setting_guide"}
OK_BUTTON = "Texture2D'MENU_9100_01_JA.me1x_sys_ok01a'"
OK_BUTTON_LIT = "Texture2D'MENU_9100_01_JA.me1x_sys_ok02a'"


def steps(first, last, step):
    return set(range(first, last + 1, step))


def text_boxes():
    boxes = {2, 6, 15, 40, 43, 50, 54, 58, 61, 90, 357, 358, 363, 364, 369, 370, 371, 372,
             576, 577, 578, 583}
    for first, last in ((96, 186), (193, 313), (320, 350)):
        for n in steps(first, last, 6):
            boxes |= {n, n + 1}
    for first, last, step in ((378, 450, 4), (453, 537, 4), (542, 562, 4), (567, 575, 4),
                              (591, 599, 2), (602, 610, 2), (613, 621, 2)):
        boxes |= steps(first, last, step)
    assert len(boxes) == 173
    return boxes


def block():
    out = [BEGIN]
    out.append(image("img_sys_back", 34, 0, 0, 1280, 720, (0.05, 0.07, 0.12, 0.92)))
    out.append(image("img_sys_header", 33, 80, 56, 1120, 64, (0.16, 0.22, 0.36, 1.0)))
    out.append(image("img_sys_list", 32, 80, 140, 1120, 480, (0.09, 0.12, 0.20, 1.0)))
    out.append(image("img_sys_list_edge", 651, 80, 618, 1120, 2, (0.45, 0.55, 0.75, 1.0)))
    out.append(image("img_sys_guide_rule", 139, 80, 630, 1120, 1, (0.30, 0.38, 0.55, 1.0)))
    out.append(image("img_sys_ok", 68, 1060, 66, 120, 44, (0.8, 0.8, 0.8, 1.0), texture=OK_BUTTON))
    out.append(image("img_sys_ok_on", 652, 1060, 66, 120, 44, (1.0, 1.0, 1.0, 1.0), texture=OK_BUTTON_LIT))
    out.append("    Begin Object Class=PellUIList Name=lis_sys_tabs\n        WidgetId=23\n"
               + place(120, 64, 64, 48) + "        m_RowCount=1\n        m_ColumnCount=5\n")
    out.append(image("img_sys_tab", 24, 8, 4, 40, 40, (1.0, 1.0, 1.0, 1.0), "    "))
    out.append("    End Object\n")
    out.append(effect("vfx_sys_tab_left", 690, 96, 76))
    out.append(effect("vfx_sys_tab_right", 689, 440, 76))
    out.append(effect("vfx_sys_guide_0", 5621, 96, 640))
    out.append(effect("vfx_sys_guide_1", 5622, 396, 640))
    for wid, (x, y) in zip((886, 887, 857, 856, 865, 866),
                           ((640, 300), (1140, 300), (640, 330), (1140, 330), (640, 360), (1140, 360))):
        out.append(effect("vfx_sys_slider_%d" % wid, wid, x, y))
    out.append(panel("pnl_sys_fade_top", 624, 80, 140, 1120, 24))
    out.append(panel("pnl_sys_fade_bottom", 625, 80, 588, 1120, 24))
    boxes = text_boxes()
    placed = {}
    for page in PAGES:
        objects, texts = page.page()
        out.append(objects)
        for n, spec in texts.items():
            assert n not in placed, "text %d placed by two pages" % n
            placed[n] = spec
    for n in range(625):
        wid = NAMED.get(n, 10000 + n)
        box = n in boxes
        if n in placed:
            spec = placed[n]
            out.append(text(n, spec.get("wid", wid), spec.get("box", box), spec["x"], spec["y"], spec["w"],
                            spec["h"], spec.get("align", 0), spec.get("label")))
        elif n == 0:
            out.append(text(n, wid, False, 128, 640, 260, 26, label=LABELS[n]))
        elif n == 1:
            out.append(text(n, wid, False, 428, 640, 260, 26, label=LABELS[n]))
        elif n == 2:
            out.append(text(n, wid, True, 500, 72, 400, 32))
        elif n == 624:
            out.append(text(n, wid, False, 760, 640, 420, 26, label=LABELS[n]))
        else:
            row = n % 14
            x = 720 if box else 140
            out.append(text(n, wid, box, x, 176 + 30 * row, 400 if box else 520, 26))
    out.append(END)
    return "".join(out)


def main():
    write_block(SCENE, BEGIN, END, block(), "        m_Name=\"system_Panel_end\"\n")


if __name__ == "__main__":
    main()
