"""The graphics page's rows in the settings scene (ui_system_01), laid out with the
system page's row writers: textures (rows 8 to 11), the frame-rate limit (row 12),
battle (rows 13 to 17) and field (rows 18 to 20), each group a scroll widget."""
from SettingSceneSystem import Page


def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    p = Page("gra")

    # Textures: rows 8 to 11. Image 527 is the system page's row 2 bar, at the same place.
    p.group(719, 164, 480)
    p.heading(37, 164, "sys_setting_head_texture")
    p.bar(741, 200)
    p.pulldown(200, 38, 739, 39, 40, (734, 733, 732), "sys_setting_texture_chara")
    p.pulldown(272, 41, 751, 42, 43, (746, 745, 744), "sys_setting_texture_world")
    p.bar(773, 344)
    p.slider(344, 44, 761, 45, 885, (893, 892, 891, 890, 889), 46, 47, "sys_setting_texture_shadow")
    p.bar(774, 416)
    p.pulldown(416, 48, 771, 49, 50, (766, 765, 764), "sys_setting_texture_etc")

    # Frame rate: row 12.
    p.group(693, 500, 612)
    p.band(718, 500)
    p.heading(51, 500, "sys_setting_head_frame")
    p.bar(715, 540)
    p.pulldown(540, 52, 702, 53, 54, (5194, 5193, 5192), "sys_setting_frame")

    # Battle: rows 13 to 17.
    p.group(775, 632, 1024)
    p.band(821, 632)
    p.heading(55, 632, "sys_setting_head_battle")
    p.bar(819, 672)
    p.pulldown(672, 56, 817, 57, 58, (812, 811, 810), "sys_setting_btl_shadow")
    p.bar(808, 744)
    p.pulldown(744, 59, 806, 60, 61, (801, 800, 799), "sys_setting_btl_vfx")
    p.bar(5258, 816)
    p.switch(816, 62, 5256, 63, 5248, 64, 5246, 65, "sys_setting_btl_vfx_light", "sys_setting_switch_on",
             "sys_setting_switch_off")
    p.bar(5259, 888)
    p.switch(888, 66, 5267, 67, 5264, 68, 5262, 69, "sys_setting_btl_chara_lod", "sys_setting_switch_on",
             "sys_setting_switch_off")
    p.bar(5430, 960)
    p.switch(960, 70, 5438, 71, 5435, 72, 5433, 73, "sys_setting_btl_focus_use", "sys_setting_switch_on",
             "sys_setting_switch_off")

    # Field: rows 18 to 20.
    p.group(823, 1044, 1292)
    p.band(557, 1044)
    p.heading(74, 1044, "sys_setting_head_field")
    p.bar(845, 1084)
    p.slider(1084, 75, 843, 76, 858, (855, 854, 853, 852, 851), 77, 78, "sys_setting_fld_chara_lod")
    p.bar(834, 1156)
    p.slider(1156, 79, 832, 80, 864, (872, 871, 870, 869, 868), 81, 82, "sys_setting_fld_chara_clip")
    p.bar(5610, 1228)
    p.switch(1228, 83, 5618, 84, 5615, 85, 5613, 86, "sys_setting_fld_vfx_light", "sys_setting_switch_on",
             "sys_setting_switch_off")
    return p.result()
