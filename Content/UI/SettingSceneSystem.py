"""The system page's rows in the settings scene (ui_system_01), the row writers the
graphics page shares, and the visible-area panel 626 that every page measures.

A page stands in the list frame (32: 80,140 1120x480) from the top of 626; each row
group is a PellUIAnimPanel (its scroll widget) whose top and bottom the page's scroll
bar and auto-scroll measure. A row is a bar 64 high at its base y, 72 apart: its
anchor marker at the left, its label and (while selected) its selection text, and at
the right its value part: a three-piece pull-down box with its value text, two
switch lamps with their captions (B the value 1 side, left; A the value 0 side), or a
slider's five-piece gauge with its knob centred on the 480-unit track.
"""
from SettingSceneKit import image, panel

# The visible area: inside the fade band (fade-in end 164, fade-out start 596).
AREA = (100, 164, 1060, 432)
LEFT, WIDTH = 100, 1060
ROW_H = 64

BAR = (0.13, 0.17, 0.27, 0.90)
LINE = (0.45, 0.55, 0.75, 1.0)
BAND = (0.18, 0.24, 0.38, 1.0)
MARK = (1.0, 0.76, 0.22, 1.0)
CAP = (0.55, 0.65, 0.85, 1.0)
FILL = (0.20, 0.26, 0.42, 1.0)
KNOB = (0.95, 0.95, 1.0, 1.0)
WHITE = (1.0, 1.0, 1.0, 1.0)
GAUGE = ((0.25, 0.35, 0.60, 1.0), (0.30, 0.42, 0.68, 1.0), (0.36, 0.50, 0.76, 1.0),
         (0.42, 0.58, 0.84, 1.0), (0.48, 0.66, 0.92, 1.0))
# Two-cell lamp: the left half unlit, the right half lit.
LAMP = "Texture2D'MENU_9500_00_INTER.tx_icon_set'"

SEL_PULLDOWN = "sys_setting_sel_pulldown"
SEL_SWITCH = "sys_setting_sel_switch"
SEL_SLIDER = "sys_setting_sel_slider"


class Page:
    """Collects a page's scene objects and text placements."""

    def __init__(self, prefix):
        self.prefix = prefix
        self.objects = []
        self.texts = {}

    def image(self, wid, x, y, w, h, rgba, texture=None):
        name = "img_%s_%d" % (self.prefix, wid)
        if texture:
            self.objects.append(image(name, wid, x, y, w, h, rgba, texture=texture))
        else:
            self.objects.append(image(name, wid, x, y, w, h, rgba))

    def group(self, wid, top, bottom):
        self.objects.append(panel("pnl_%s_group_%d" % (self.prefix, wid), wid, LEFT, top, WIDTH, bottom - top))

    def text(self, n, x, y, w, h, label=None, align=0):
        spec = dict(x=x, y=y, w=w, h=h)
        if label:
            spec["label"] = label
        if align:
            spec["align"] = align
        self.texts[n] = spec

    def heading(self, n, y, label):
        self.text(n, 116, y + 4, 600, 28, label)

    def note(self, n, y, label):
        self.text(n, 140, y + 2, 900, 24, label)

    def bar(self, wid, y):
        self.image(wid, LEFT, y, WIDTH, ROW_H, BAR)

    def line(self, wid, y):
        self.image(wid, LEFT, y, WIDTH, 2, LINE)

    def band(self, wid, y):
        self.image(wid, LEFT, y, WIDTH, 36, BAND)

    def frame(self, y, label, anchor, selection, label_name, selection_name):
        self.image(anchor, 110, y + 24, 16, 16, MARK)
        self.text(label, 140, y + 6, 460, 26, label_name)
        self.text(selection, 140, y + 36, 460, 24, selection_name)

    def pulldown(self, y, label, anchor, selection, value, pieces, label_name):
        self.frame(y, label, anchor, selection, label_name, SEL_PULLDOWN)
        p1, p2, p3 = pieces
        self.image(p1, 700, y + 16, 8, 32, CAP)
        self.image(p2, 708, y + 16, 384, 32, FILL)
        self.image(p3, 1092, y + 16, 8, 32, CAP)
        self.text(value, 720, y + 19, 360, 26)

    def switch(self, y, label, anchor, selection, lamp_b, caption_b, lamp_a, caption_a, label_name,
               caption_b_name, caption_a_name):
        self.frame(y, label, anchor, selection, label_name, SEL_SWITCH)
        self.image(lamp_b, 720, y + 24, 32, 16, WHITE, LAMP)
        self.text(caption_b, 760, y + 19, 150, 26, caption_b_name)
        self.image(lamp_a, 920, y + 24, 32, 16, WHITE, LAMP)
        self.text(caption_a, 960, y + 19, 150, 26, caption_a_name)

    def slider(self, y, label, anchor, selection, knob, gauge, caption_b, caption_a, label_name):
        """gauge: g5 .. g1, left to right g1 .. g5 across 620 .. 1100."""
        self.frame(y, label, anchor, selection, label_name, SEL_SLIDER)
        for i, wid in enumerate(reversed(gauge)):
            self.image(wid, 620 + 96 * i, y + 28, 94, 8, GAUGE[i])
        self.image(knob, 852, y + 20, 16, 24, KNOB)
        self.text(caption_b, 560, y + 19, 56, 26, "sys_setting_slider_min")
        self.text(caption_a, 1114, y + 19, 44, 26, "sys_setting_slider_max")

    def result(self):
        return "".join(self.objects), self.texts


def page():
    """Returns the page's scene objects (one string) and its text placements:
    text number -> dict(x, y, w, h, and optionally wid, box, align, label)."""
    p = Page("sys")
    p.objects.append(panel("pnl_sys_visible_area", 626, *AREA))

    # Screen: rows 1 and 2.
    p.group(509, 164, 336)
    p.heading(3, 164, "sys_setting_head_screen")
    p.bar(543, 200)
    p.pulldown(200, 4, 541, 5, 6, (677, 678, 679), "sys_setting_reso")
    p.bar(527, 272)
    p.switch(272, 7, 525, 8, 523, 9, 521, 10, "sys_setting_none_active", "sys_setting_switch_on",
             "sys_setting_switch_off")

    # Language: rows 3 and 4.
    p.group(12, 352, 580)
    p.heading(11, 352, "sys_setting_head_lang")
    p.line(554, 386)
    p.note(12, 392, "sys_setting_note_lang_text")
    p.bar(97, 420)
    p.pulldown(420, 13, 429, 14, 15, (685, 686, 687), "sys_setting_lang_text")
    p.note(16, 488, "sys_setting_note_lang_voice")
    p.bar(98, 516)
    p.switch(516, 17, 444, 18, 680, 19, 682, 20, "sys_setting_lang_voice", "sys_setting_voice_en",
             "sys_setting_voice_ja")

    # Sound: rows 5 to 7.
    p.group(5206, 596, 920)
    p.heading(21, 596, "sys_setting_head_sound")
    p.line(5231, 630)
    p.note(22, 636, "sys_setting_note_surround")
    p.bar(5229, 664)
    p.switch(664, 23, 5204, 24, 5200, 25, 5198, 26, "conf_sound_surround", "sys_setting_switch_on",
             "sys_setting_switch_off")
    p.note(27, 732, "sys_setting_note_sound_ctrl")
    p.bar(5243, 760)
    p.switch(760, 28, 5241, 29, 5238, 30, 5236, 31, "sys_setting_sound_ctrl", "sys_setting_device_soft",
             "sys_setting_device_hard")
    p.note(32, 828, "sys_setting_note_btl_voice")
    p.bar(5418, 856)
    p.switch(856, 33, 5427, 34, 5424, 35, 5422, 36, "sys_setting_btl_voice_use", "sys_setting_switch_on",
             "sys_setting_switch_off")
    return p.result()
