"""The pad page's rows in the settings scene (ui_system_01).

Top down, from the top of the visible area 626: the page heading (text 375) and the key-signal
row 69 (scroll widget and content top 2630 holding both, back 2642), the assignment heading (379)
with the preset row 70 (scroll widget 2644, back 2629, its note 380, rule 2626), then the button
rows under their headings: menu (383 over rule 2665) rows 71-86, field (448) the analog rows 87
and 88 and rows 89-109, battle (539) rows 110-115, system (564) rows 116-117, and the four-box
reset row 118 (scroll widget and content bottom 4373). Each row is its own scroll widget and each
but the last is closed by a rule. About 2400 units tall: the page scrolls in the list area.
"""
from SettingSceneKit import (ANCHOR, ASSIGN_ACTIONS, LEFT, PITCH, ROW_BACK, ROW_H, RULE, TEXT_H, WIDTH, box,
                             check_unique_ids, heading, image, panel)

# (first row, last row, widget step, scroll widget, anchor, box piece 1, closing image, label text)
# of the five runs of one-box rows; from row to row the ids move by the step and the texts by 4.
RUNS = (
    (71, 86, -19, 3832, 3848, 3843, 3831, 384),
    (89, 96, 18, 5274, 5289, 5285, 5291, 455),
    (97, 109, -19, 4082, 4098, 4093, 4081, 487),
    (110, 115, -19, 4351, 4367, 4362, 4350, 540),
    (116, 117, -19, 4423, 4439, 4434, 4422, 565),
)
# Rows whose key may stay unassigned: no first note.
OPTIONAL = {78, 79} | set(range(89, 97))
# Heading text before the first row of each group.
HEADINGS = {71: (383, "sys_setting_pad_group_menu"), 110: (539, "sys_setting_pad_group_battle"),
            116: (564, "sys_setting_pad_group_system")}
# (row, scroll widget, highlight, label, value, note, closing image) of the two analog rows.
ANALOG = ((87, 2655, 2658, 449, 450, 451, 2666, "sys_setting_pad_analog_move"),
          (88, 2660, 2663, 452, 453, 454, 2667, "sys_setting_pad_analog_camera"))
# (key text, pieces 1, 2, 3) of the reset row's four boxes.
RESET_BOXES = ((575, (4396, 4395, 4394)), (576, (4391, 4390, 4389)), (577, (4386, 4385, 4384)),
               (578, (4381, 4380, 4379)))


BOX_X, BOX_W = 600, 300
NOTE_X = 920


def _analog(out, texts, row, y):
    _, scroll, highlight, label, value, note, closing, caption = row
    out.append(panel("pnl_pad_row_%d" % row[0], scroll, LEFT, y, WIDTH, ROW_H))
    out.append(image("img_pad_row_%d_anchor" % row[0], highlight, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[label] = dict(x=150, y=y + 5, w=420, h=TEXT_H, label=caption)
    texts[value] = dict(x=BOX_X + 14, y=y + 5, w=BOX_W - 28, h=TEXT_H)
    texts[note] = dict(x=NOTE_X, y=y + 5, w=230, h=TEXT_H, label="sys_setting_pad_analog_set")
    out.append(image("img_pad_row_%d_rule" % row[0], closing, LEFT, y + ROW_H + 1, WIDTH, 1, RULE))
    return y + PITCH


def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    out, texts = [], {}
    # Row 69, the key-signal style, under the page heading: its scroll widget, the content top,
    # starts at the top of the visible area 626 and holds the heading too.
    top = 164
    y = heading(texts, 375, "sys_setting_pad_heading", top + 2)
    out.append(panel("pnl_pad_row_69", 2630, LEFT, top, WIDTH, y + ROW_H - top))
    out.append(image("img_pad_row_69_back", 2642, LEFT, y, WIDTH, ROW_H, ROW_BACK))
    out.append(image("img_pad_row_69_anchor", 2640, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[376] = dict(x=150, y=y + 5, w=420, h=TEXT_H, label="sys_setting_pad_keysignal")
    box(out, texts, "pad_signal", 378, (2635, 2634, 2633), BOX_X, BOX_W, y)
    texts[377] = dict(x=NOTE_X, y=y + 5, w=230, h=TEXT_H, label="sys_setting_pad_open_list")
    y += ROW_H + 8

    # The assignment heading and row 70, the preset.
    y = heading(texts, 379, "sys_setting_pad_assign_heading", y)
    out.append(panel("pnl_pad_row_70", 2644, LEFT, y, WIDTH, ROW_H))
    out.append(image("img_pad_row_70_back", 2629, LEFT, y, WIDTH, ROW_H, ROW_BACK))
    out.append(image("img_pad_row_70_anchor", 2653, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[381] = dict(x=150, y=y + 5, w=420, h=TEXT_H, label="sys_setting_pad_preset")
    box(out, texts, "pad_preset", 382, (2648, 2647, 2646), BOX_X, BOX_W, y)
    texts[380] = dict(x=NOTE_X, y=y + 5, w=230, h=TEXT_H, label="sys_setting_pad_preset_note")
    y += ROW_H + 2
    out.append(image("img_pad_preset_rule", 2626, LEFT, y, WIDTH, 2, RULE))
    y += 10

    actions = iter(ASSIGN_ACTIONS)
    for first, last, step, scroll, anchor, box1, closing, label in RUNS:
        for row in range(first, last + 1):
            if row == 71:
                out.append(image("img_pad_menu_rule", 2665, LEFT, y + TEXT_H + 2, WIDTH, 2, RULE))
            if row in HEADINGS:
                y = heading(texts, *HEADINGS[row], y)
            if row == 89:
                # The field group opens with its heading and the two analog rows.
                y = heading(texts, 448, "sys_setting_pad_group_field", y)
                for analog in ANALOG:
                    y = _analog(out, texts, analog, y)
            i = row - first
            w, t = step * i, label + 4 * i
            out.append(panel("pnl_pad_row_%d" % row, scroll + w, LEFT, y, WIDTH, ROW_H))
            out.append(image("img_pad_row_%d_anchor" % row, anchor + w, LEFT + 8, y + 10, 16, 16, ANCHOR))
            texts[t] = dict(x=150, y=y + 5, w=360, h=TEXT_H, label="sys_setting_assign_" + next(actions))
            if row not in OPTIONAL:
                texts[t + 1] = dict(x=520, y=y + 5, w=70, h=TEXT_H, label="sys_setting_pad_required")
            box(out, texts, "pad_%d" % row, t + 2, (box1 + w, box1 + w - 1, box1 + w - 2), BOX_X, BOX_W, y)
            texts[t + 3] = dict(x=NOTE_X, y=y + 5, w=230, h=TEXT_H, label="sys_setting_pad_optional")
            out.append(image("img_pad_row_%d_rule" % row, closing + w, LEFT, y + ROW_H + 1, WIDTH, 1, RULE))
            y += PITCH

    # Row 118, the four reset keys.
    out.append(panel("pnl_pad_row_118", 4373, LEFT, y, WIDTH, ROW_H))
    out.append(image("img_pad_row_118_anchor", 4401, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[573] = dict(x=150, y=y + 5, w=300, h=TEXT_H, label="sys_setting_assign_sys_reset")
    for i, (key_text, pieces) in enumerate(RESET_BOXES):
        box(out, texts, "pad_118_%d" % i, key_text, pieces, 450 + 116 * i, 110, y)
    texts[579] = dict(x=NOTE_X + 6, y=y + 5, w=230, h=TEXT_H, label="sys_setting_pad_combination")

    check_unique_ids(out, "pad")
    return "".join(out), texts
