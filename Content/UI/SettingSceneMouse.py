"""The mouse page's rows in the settings scene (ui_system_01).

Top down: the page heading (text 580) with the camera-type row 119 and the sensitivity slider row 120,
all three in the group 4999 (the content top, at the top of the visible area 626), the assignment
heading (588 over band 4998, rule 4995), three groups of five button rows under their headings (589
menus 121-125, 600 field 126-130, 611 battle 131-135), each row its own scroll widget and closed by a
rule, then the command rows 136 (reverse, scroll widget 5178, highlight 5181, text 622) and 137 (reset,
scroll widget and content bottom 5183, highlight 5186, text 623). About 1000 units tall: the page
scrolls in the visible area.
"""
from SettingSceneKit import (ANCHOR, LEFT, PITCH, ROW_BACK, ROW_H, RULE, TEXT_H, WIDTH, check_unique_ids, heading,
                             image, panel, pulldown_box)

# (row, scroll widget, label, anchor, value text, box pieces 1-3, closing image) of the button rows.
BUTTON_ROWS = (
    (121, 4954, 590, 4964, 591, (5016, 5015, 5014), 4953),
    (122, 5023, 592, 5031, 593, (5027, 5026, 5025), 4940),
    (123, 5033, 594, 5041, 595, (5037, 5036, 5035), 5043),
    (124, 5044, 596, 5052, 597, (5048, 5047, 5046), 5054),
    (125, 5056, 598, 5064, 599, (5060, 5059, 5058), 5055),
    (126, 5066, 601, 5074, 602, (5070, 5069, 5068), 5076),
    (127, 5077, 603, 5085, 604, (5081, 5080, 5079), 5087),
    (128, 5088, 605, 5096, 606, (5092, 5091, 5090), 5098),
    (129, 5099, 607, 5107, 608, (5103, 5102, 5101), 5109),
    (130, 5110, 609, 5118, 610, (5114, 5113, 5112), 5120),
    (131, 5121, 612, 5129, 613, (5125, 5124, 5123), 5131),
    (132, 5132, 614, 5140, 615, (5136, 5135, 5134), 5142),
    (133, 5143, 616, 5151, 617, (5147, 5146, 5145), 5153),
    (134, 5154, 618, 5162, 619, (5158, 5157, 5156), 5164),
    (135, 5165, 620, 5173, 621, (5169, 5168, 5167), 5177),
)
# The button of each row in a group (word_menu_command).
BUTTONS = ("sys_setting_mouse_button_l", "sys_setting_mouse_button_r", "sys_setting_mouse_button_c",
           "sys_setting_mouse_wheel_u", "sys_setting_mouse_wheel_d")
# Heading text before the first row of each group.
HEADINGS = {121: (589, "sys_setting_key_group_menu"), 126: (600, "sys_setting_key_group_field"),
            131: (611, "sys_setting_key_group_battle")}

GAUGE = (0.35, 0.55, 0.85, 1.0)
KNOB = (0.95, 0.95, 1.0, 1.0)
HIGHLIGHT = (0.85, 0.65, 0.20, 0.45)

# The slider's gauge: five pieces over the knob's travel of 480 (centre 690).
GAUGE_X, GAUGE_W = 450, 480


def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    out, texts = [], {}
    # The group of rows 119 and 120 is the content top: at the top of the visible area (626, y 164),
    # it takes the page heading with it.
    y = 164
    texts[580] = dict(x=140, y=y + 4, w=600, h=TEXT_H, label="sys_setting_mouse_heading")
    row_y = y + 34
    out.append(panel("pnl_mou_rows_119_120", 4999, LEFT, y, WIDTH, row_y + PITCH + ROW_H - y))
    y = row_y
    out.append(image("img_mou_row_119_back", 5011, LEFT, y, WIDTH, ROW_H, ROW_BACK))
    out.append(image("img_mou_row_119_anchor", 5009, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[581] = dict(x=150, y=y + 5, w=400, h=TEXT_H, label="sys_setting_mouse_camera")
    pulldown_box(out, texts, "mou_camera", 583, (5004, 5003, 5002), y)
    texts[582] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_key_open_list")
    y += PITCH

    out.append(image("img_mou_row_120_back", 5593, LEFT, y, WIDTH, ROW_H, ROW_BACK))
    out.append(image("img_mou_row_120_anchor", 5608, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[584] = dict(x=150, y=y + 5, w=220, h=TEXT_H, label="sys_setting_mouse_sensitivity")
    texts[586] = dict(x=380, y=y + 5, w=64, h=TEXT_H, label="sys_setting_mouse_slow")
    piece = GAUGE_W // 5
    for i, wid in enumerate((5598, 5599, 5600, 5601, 5602)):
        out.append(image("img_mou_gauge_%d" % (i + 1), wid, GAUGE_X + piece * i + 1, y + 14, piece - 2, 8, GAUGE))
    out.append(image("img_mou_knob", 5605, GAUGE_X + GAUGE_W // 2 - 8, y + 6, 16, 24, KNOB))
    texts[587] = dict(x=940, y=y + 5, w=64, h=TEXT_H, label="sys_setting_mouse_fast")
    texts[585] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_mouse_adjust")
    y += ROW_H + 8

    # The assignment heading.
    out.append(image("img_mou_assign_band", 4998, LEFT, y, WIDTH, TEXT_H + 4, ROW_BACK))
    texts[588] = dict(x=140, y=y + 2, w=600, h=TEXT_H, label="sys_setting_mouse_assign_heading")
    out.append(image("img_mou_assign_rule", 4995, LEFT, y + TEXT_H + 6, WIDTH, 2, RULE))
    y += TEXT_H + 14

    for (row, c, label, anchor, value_text, pieces, closing), button in zip(BUTTON_ROWS, BUTTONS * 3):
        if row in HEADINGS:
            y = heading(texts, *HEADINGS[row], y)
        out.append(panel("pnl_mou_row_%d" % row, c, LEFT, y, WIDTH, ROW_H))
        out.append(image("img_mou_row_%d_anchor" % row, anchor, LEFT + 8, y + 10, 16, 16, ANCHOR))
        texts[label] = dict(x=150, y=y + 5, w=400, h=TEXT_H, label=button)
        pulldown_box(out, texts, "mou_row_%d" % row, value_text, pieces, y)
        out.append(image("img_mou_row_%d_rule" % row, closing, LEFT, y + ROW_H + 1, WIDTH, 1, RULE))
        y += PITCH
    y += 8

    # The command rows: a highlight under the label while selected.
    for row, c, highlight, n, label in ((136, 5178, 5181, 622, "sys_setting_mouse_reverse"),
                                        (137, 5183, 5186, 623, "sys_setting_mouse_reset")):
        out.append(panel("pnl_mou_row_%d" % row, c, LEFT, y, WIDTH, ROW_H))
        out.append(image("img_mou_row_%d_highlight" % row, highlight, LEFT, y, WIDTH, ROW_H, HIGHLIGHT))
        texts[n] = dict(x=150, y=y + 5, w=600, h=TEXT_H, label=label)
        y += PITCH

    check_unique_ids(out, "mouse")
    return "".join(out), texts
