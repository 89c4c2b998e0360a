#!/usr/bin/env python3
"""Writes the settings pull-down panel's widgets into scene ui_system_01 of MENU_0080_00_JA.t3d
(run from anywhere; the block between its two marker lines is replaced, or added after the
scene's "pulldown" animation panel the first time).

Every position is relative to the root panel 61, whose origin the panel puts at the pull-down
anchor (the right edge and top of the row's value box), so the list opens leftward and down from
there. Root 61 is as high as the list window plus its margins (its height sets the fade band).
Frame: top pieces 43, 44, 45; side and middle pieces 49, 50, 51 (50's height is the full window,
eight rows of 30); bottom pieces 52, 53, 54. The list 57 (cell 364 x 30, eight visible rows) holds
the highlight bar 56, the cursor marker 62 and the row text templates 5190 (first text set) and
5620 (second text set).
"""
import os

from SettingSceneKit import fmt, image, place, write_block

HERE = os.path.dirname(os.path.abspath(__file__))
SCENE = os.path.join(HERE, "MENU_0080_00_JA.t3d")
BEGIN = "    // settings pull-down panel: widgets (MakeSettingPulldownScene.py)\n"
END = "    // settings pull-down panel: end\n"

ROWS = 8
ROW_H = 30
WIDTH = 400
EDGE = 8
WINDOW_H = ROWS * ROW_H
CELL_W = 364

FRAME = (0.10, 0.14, 0.26, 0.96)
FRAME_EDGE = (0.50, 0.62, 0.86, 1.0)
HIGHLIGHT = (0.32, 0.48, 0.86, 0.75)


def indent(text, by):
    return "".join(by + line + "\n" for line in text.splitlines())


def anim_panel(name, wid, x, y, w, h):
    return ("    Begin Object Class=PellUIAnimPanel Name=%s\n        WidgetId=%d\n" % (name, wid) + place(x, y, w, h)
            + "        m_Name=\"%s\"\n        m_Curve=2\n        m_Duration=0.000000\n        m_Delay=0.000000\n"
              "    End Object\n" % name)


def text_box(name, wid, x, y, w, h, rgba):
    return ("    Begin Object Class=PellUITextBox Name=%s\n        WidgetId=%d\n" % (name, wid) + place(x, y, w, h)
            + "        m_FontNo=0\n        m_FontScale(0)=0.800000\n        m_FontScale(1)=0.800000\n"
            + "".join("        m_Color(%d)=%s\n" % (i, fmt(c)) for i, c in enumerate(rgba))
            + "    End Object\n")


def block():
    left = -WIDTH
    inner = left + EDGE
    inner_w = WIDTH - 2 * EDGE
    bottom = EDGE + WINDOW_H
    root = ("    Begin Object Class=PellUIAnimPanel Name=pnl_pulldown_root\n        WidgetId=61\n"
            + place(0, 0, WIDTH, bottom + EDGE)
            + "        m_Name=\"pnl_pulldown_root\"\n        m_Curve=2\n        m_Duration=0.000000\n"
              "        m_Delay=0.000000\n")
    pieces = [
        image("img_pulldown_top_l", 43, left, 0, EDGE, EDGE, FRAME_EDGE),
        image("img_pulldown_top", 44, inner, 0, inner_w, EDGE, FRAME_EDGE),
        image("img_pulldown_top_r", 45, -EDGE, 0, EDGE, EDGE, FRAME_EDGE),
        image("img_pulldown_side_l", 49, left, EDGE, EDGE, WINDOW_H, FRAME_EDGE),
        image("img_pulldown_middle", 50, inner, EDGE, inner_w, WINDOW_H, FRAME),
        image("img_pulldown_side_r", 51, -EDGE, EDGE, EDGE, WINDOW_H, FRAME_EDGE),
        image("img_pulldown_bottom_l", 52, left, bottom, EDGE, EDGE, FRAME_EDGE),
        image("img_pulldown_bottom", 53, inner, bottom, inner_w, EDGE, FRAME_EDGE),
        image("img_pulldown_bottom_r", 54, -EDGE, bottom, EDGE, EDGE, FRAME_EDGE),
    ]
    cell = [
        image("img_pulldown_highlight", 56, 0, 0, CELL_W, ROW_H, HIGHLIGHT),
        anim_panel("pnl_pulldown_cursor", 62, 2, ROW_H // 2, 4, 4),
        text_box("txb_pulldown_first", 5190, 24, 2, CELL_W - 32, ROW_H - 4, (1.0, 1.0, 1.0, 1.0)),
        text_box("txb_pulldown_second", 5620, 24, 2, CELL_W - 32, ROW_H - 4, (0.92, 0.95, 1.0, 1.0)),
    ]
    lst = ("    Begin Object Class=PellUIList Name=lis_pulldown\n        WidgetId=57\n"
           + place(inner, EDGE, CELL_W, ROW_H) + "        m_RowCount=%d\n        m_ColumnCount=1\n" % ROWS
           + "".join(indent(c, "    ") for c in cell) + "    End Object\n")
    body = root + "".join(indent(p, "    ") for p in pieces) + indent(lst, "    ") + "    End Object\n"
    return BEGIN + body + END


def main():
    write_block(SCENE, BEGIN, END, block(), "    Begin Object Class=PellUIAnimPanel Name=pulldown\n")


if __name__ == "__main__":
    main()
