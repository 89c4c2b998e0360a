"""The keyboard page's rows in the settings scene (ui_system_01).

Top down: the page heading (text 87), the keyboard-type row 21 (scroll widget and content top 978),
the column headings of the two key boxes (91, 92 over band 977, rule 974), then four groups of key rows
under their headings (93 menu 22-37, 190 field 38-58, 317 battle 59-64, 354 system 65-66 and the
four-key row 67), each row its own scroll widget C and closed by a rule, image 559, and the reset
row 68 (scroll widget and content bottom 1820, anchor 1833, text 374). About 2000 units tall: the page
scrolls in the visible area 626 (y 164 to 596), whose top the content top 978 meets.
"""
from SettingSceneKit import (ANCHOR, ASSIGN_ACTIONS, LEFT, PITCH, ROW_BACK, ROW_H, RULE, TEXT_H, WIDTH, box,
                             check_unique_ids, heading, image, panel, pulldown_box)

# (row, scroll widget C, first key text E, closing image) of the 45 key rows.
KEY_ROWS = (
    (22, 949, 96, 1031), (23, 2675, 102, 2693), (24, 2695, 108, 2694), (25, 2714, 114, 2713),
    (26, 2733, 120, 2732), (27, 2752, 126, 2751), (28, 2771, 132, 2770), (29, 2790, 138, 2789),
    (30, 2941, 144, 2959), (31, 2923, 150, 2922), (32, 2903, 156, 2921), (33, 2884, 162, 2902),
    (34, 2865, 168, 2883), (35, 2846, 174, 2864), (36, 2827, 180, 2845), (37, 2808, 186, 2826),
    (38, 2960, 193, 2978), (39, 2979, 199, 2997), (40, 2998, 205, 3016), (41, 3017, 211, 3035),
    (42, 3036, 217, 3054), (43, 3055, 223, 3073), (44, 3074, 229, 3092), (45, 3093, 235, 3111),
    (46, 3112, 241, 3130), (47, 3131, 247, 3149), (48, 3150, 253, 3168), (49, 3169, 259, 3187),
    (50, 3188, 265, 3206), (51, 3207, 271, 3225), (52, 3226, 277, 3244), (53, 3245, 283, 3263),
    (54, 3341, 289, 3340), (55, 3322, 295, 3321), (56, 3303, 301, 3302), (57, 3284, 307, 3283),
    (58, 3265, 313, 3264), (59, 3359, 320, 3377), (60, 3379, 326, 3378), (61, 3417, 332, 3416),
    (62, 3397, 338, 3415), (63, 3435, 344, 3453), (64, 3455, 350, 3454), (65, 3512, 357, 3511),
    (66, 3493, 363, 3492),
)
# Heading text before the first row of each group.
HEADINGS = {22: (93, "sys_setting_key_group_menu"), 38: (190, "sys_setting_key_group_field"),
            59: (317, "sys_setting_key_group_battle"), 65: (354, "sys_setting_key_group_system")}




def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    out, texts = [], {}
    # Row 21's scroll widget is the content top: at the top of the visible area (626, y 164), it
    # takes the page heading with it.
    y = 164
    texts[87] = dict(x=140, y=y + 4, w=600, h=TEXT_H, label="sys_setting_key_heading")
    row_y = y + 34
    out.append(panel("pnl_key_row_21", 978, LEFT, y, WIDTH, row_y + ROW_H - y))
    y = row_y

    # Row 21, the keyboard type.
    out.append(image("img_key_row_21_back", 1029, LEFT, y, WIDTH, ROW_H, ROW_BACK))
    out.append(image("img_key_row_21_anchor", 1027, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[88] = dict(x=150, y=y + 5, w=400, h=TEXT_H, label="sys_setting_key_type")
    pulldown_box(out, texts, "key_type", 90, (1022, 1021, 1020), y)
    texts[89] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_key_open_list")
    y += ROW_H + 6

    # The two boxes' column headings (row 22's scroll widget takes them with it).
    group_top = y
    out.append(image("img_key_columns", 977, 590, y, 420, TEXT_H + 2, ROW_BACK))
    texts[91] = dict(x=610, y=y + 1, w=180, h=TEXT_H, label="sys_setting_key_first")
    texts[92] = dict(x=830, y=y + 1, w=180, h=TEXT_H, label="sys_setting_key_second")
    out.append(image("img_key_columns_rule", 974, LEFT, y + TEXT_H + 4, WIDTH, 2, RULE))
    y += TEXT_H + 10

    for (row, c, e, closing), action in zip(KEY_ROWS, ASSIGN_ACTIONS):
        top = y
        if row in HEADINGS:
            # The first row of a group brings its heading into view with it.
            y = heading(texts, *HEADINGS[row], y)
        if row == 22:
            top = group_top
        anchor = 957 if row == 22 else c + 16
        out.append(panel("pnl_key_row_%d" % row, c, LEFT, top, WIDTH, y + ROW_H - top))
        out.append(image("img_key_row_%d_anchor" % row, anchor, LEFT + 8, y + 10, 16, 16, ANCHOR))
        texts[e - 2] = dict(x=150, y=y + 5, w=360, h=TEXT_H, label="sys_setting_assign_" + action)
        if row != 28:
            texts[e - 1] = dict(x=520, y=y + 5, w=70, h=TEXT_H, label="sys_setting_key_required")
        first = (952, 951, 950) if row == 22 else (c + 11, c + 10, c + 9)
        second = (1074, 1073, 1072) if row == 22 else (c + 6, c + 5, c + 4)
        box(out, texts, "key_%d_0" % row, e, first, 600, 190, y)
        box(out, texts, "key_%d_1" % row, e + 1, second, 810, 190, y)
        if row == 28:
            texts[e + 2] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_key_clear")
        texts[e + 3] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_key_clear")
        out.append(image("img_key_row_%d_rule" % row, closing, LEFT, y + ROW_H + 1, WIDTH, 1, RULE))
        y += PITCH

    # Row 67, the four extra keys, with image 559 below it.
    out.append(panel("pnl_key_row_67", 3473, LEFT, y, WIDTH, ROW_H + 4))
    out.append(image("img_key_row_67_anchor", 3489, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[367] = dict(x=150, y=y + 5, w=300, h=TEXT_H, label="sys_setting_assign_sys_reset")
    for i, (key_text, pieces) in enumerate(((369, (3484, 3483, 3482)), (370, (3479, 3478, 3477)),
                                            (371, (3533, 3532, 3531)), (372, (3538, 3537, 3536)))):
        box(out, texts, "key_67_%d" % i, key_text, pieces, 470 + 132 * i, 126, y)
    texts[373] = dict(x=1010, y=y + 5, w=150, h=TEXT_H, label="sys_setting_key_combination")
    y += ROW_H + 2
    out.append(image("img_key_extra_rule", 559, LEFT, y, WIDTH, 2, RULE))
    y += 8

    # Row 68, the reset row.
    out.append(panel("pnl_key_row_68", 1820, LEFT, y, WIDTH, ROW_H))
    out.append(image("img_key_row_68_anchor", 1833, LEFT + 8, y + 10, 16, 16, ANCHOR))
    texts[374] = dict(x=150, y=y + 5, w=600, h=TEXT_H, label="sys_setting_key_reset")

    check_unique_ids(out, "keyboard")
    return "".join(out), texts
