"""Scene-object writers shared by the settings scene's generators."""
import os

WHITE = "Texture2D'MENU_9900_00_INTER.tx_menu_white'"
EFFECT = "VFXParticleSystem'MENU_9000_00_INTER.ui_vfx_ico_002'"


def fmt(v):
    return "%.6f" % v


def place(x, y, w, h):
    return ("        Position=(X=%s,Y=%s)\n        Size=(X=%s,Y=%s)\n"
            % (fmt(x), fmt(y), fmt(w), fmt(h)))


def image(name, wid, x, y, w, h, rgba, indent="", texture=WHITE):
    body = ("    Begin Object Class=PellUIImage Name=%s\n        WidgetId=%d\n" % (name, wid)) + place(x, y, w, h)
    body += ("        Begin Object Class=UIComp_DrawImage Name=%sDraw\n"
             "            Begin Object Class=UITexture Name=%sTexture\n"
             "                ImageTexture=%s\n"
             "            End Object\n"
             "            ImageRef=UITexture'%sTexture'\n"
             "            StyleFlags=1\n"
             "            ColorOverride=(R=%s,G=%s,B=%s,A=%s)\n"
             "        End Object\n"
             "    End Object\n") % (name, name, texture, name, *map(fmt, rgba))
    return "".join(indent + line + "\n" for line in body.splitlines())


def panel(name, wid, x, y, w, h):
    return ("    Begin Object Class=PellUIAnimPanel Name=%s\n        WidgetId=%d\n" % (name, wid) + place(x, y, w, h)
            + "        m_Name=\"%s\"\n        m_Curve=2\n        m_Duration=0.000000\n        m_Delay=0.000000\n"
              "    End Object\n" % name)


def effect(name, wid, x, y):
    return ("    Begin Object Class=PellUIVFX Name=%s\n        WidgetId=%d\n" % (name, wid) + place(x, y, 24, 24)
            + "        m_Template=%s\n    End Object\n" % EFFECT)


def text(n, wid, box, x, y, w, h, align=0, label=None):
    cls = "PellUITextBox" if box else "PellUIText"
    out = "    Begin Object Class=%s Name=%s_%03d\n        WidgetId=%d\n" % (cls, "txb_sys" if box else "txt_sys", n, wid)
    out += place(x, y, w, h) + "        m_FontNo=0\n"
    out += "        m_FontScale(0)=0.800000\n        m_FontScale(1)=0.800000\n"
    if not box and align:
        out += "        m_HAlign=%d\n" % align
    if label:
        out += "        m_LabelKind=0\n        m_MsgLabel=\"%s\"\n" % label
    return out + "    End Object\n"


# The assignment pages' (keyboard, pad, mouse) colours and row measures.
ROW_BACK = (0.12, 0.16, 0.26, 1.0)
RULE = (0.30, 0.38, 0.55, 1.0)
ANCHOR = (1.0, 0.85, 0.35, 1.0)
CAP = (0.55, 0.62, 0.80, 1.0)
MIDDLE = (0.18, 0.24, 0.38, 1.0)
LEFT, WIDTH = 120, 1040
ROW_H, PITCH = 36, 40
TEXT_H = 26

# The assignable actions in row order; each row's caption label is "sys_setting_assign_" + action.
ASSIGN_ACTIONS = (
    "menu_c_up", "menu_c_down", "menu_c_left", "menu_c_right", "menu_ok", "menu_cancel", "menu_page",
    "menu_page_up", "menu_page_down", "menu_info", "menu_model", "menu_mark", "menu_default", "menu_sort",
    "menu_p_left", "menu_p_right", "field_move_f", "field_move_b", "field_move_l", "field_move_r",
    "field_cam_u", "field_cam_d", "field_cam_l", "field_cam_r", "field_cam_def", "field_cam_zin",
    "field_cam_zout", "field_tgt_l", "field_tgt_r", "field_tgt_cancel", "field_tgt_lock", "field_action",
    "field_trigger", "field_aimtime", "field_partymenu", "field_map", "field_city", "btl_ct_up",
    "btl_ct_down", "btl_ct_left", "btl_ct_right", "btl_ct_center", "btl_turbo", "sys_pause",
    "sys_eventskip",
)


def box(out, texts, name, key_text, pieces, x, w, y):
    """A box of a row at y: piece 1 left cap, piece 2 middle, piece 3 right cap (images img_<name>_p1..3),
    its text (when given) inside."""
    p1, p2, p3 = pieces
    out.append(image("img_%s_p1" % name, p1, x, y + 2, 8, ROW_H - 4, CAP))
    out.append(image("img_%s_p2" % name, p2, x + 8, y + 2, w - 16, ROW_H - 4, MIDDLE))
    out.append(image("img_%s_p3" % name, p3, x + w - 8, y + 2, 8, ROW_H - 4, CAP))
    if key_text is not None:
        texts[key_text] = dict(x=x + 14, y=y + 5, w=w - 28, h=TEXT_H)


def pulldown_box(out, texts, name, value_text, pieces, y):
    """The value box of a pull-down row at y (images img_<name>_p1..3), the value inside."""
    p1, p2, p3 = pieces
    out.append(image("img_%s_p1" % name, p1, 600, y + 2, 8, ROW_H - 4, CAP))
    out.append(image("img_%s_p2" % name, p2, 608, y + 2, 384, ROW_H - 4, MIDDLE))
    out.append(image("img_%s_p3" % name, p3, 992, y + 2, 8, ROW_H - 4, CAP))
    texts[value_text] = dict(x=616, y=y + 5, w=368, h=TEXT_H)


def heading(texts, n, label, y):
    """A group heading, text n, at y; returns the y below it."""
    texts[n] = dict(x=140, y=y, w=600, h=TEXT_H, label=label)
    return y + 30


def check_unique_ids(out, page):
    """Fails when a widget id stands twice in the scene objects out of the page."""
    ids = [int(line.split("=")[1]) for chunk in out for line in chunk.splitlines()
           if line.strip().startswith("WidgetId=")]
    assert len(ids) == len(set(ids)), "a widget id twice on the %s page" % page


def write_block(scene_path, begin, end, new, anchor):
    """Replaces the block between the marker lines begin and end of the scene
    file with new; the first time, puts it after the object that holds the
    line anchor in ui_system_01. Written through a temporary file."""
    with open(scene_path, encoding="utf-8", newline="") as f:
        source = f.read()
    if begin in source:
        start = source.index(begin)
        stop = source.index(end, start) + len(end)
        source = source[:start] + new + source[stop:]
    else:
        scene = source.index("Begin Object Class=PellUIScene Name=ui_system_01\n")
        at = source.index(anchor, scene)
        at = source.index("    End Object\n", at) + len("    End Object\n")
        source = source[:at] + new + source[at:]
    tmp = scene_path + ".tmp"
    with open(tmp, "w", encoding="utf-8", newline="") as f:
        f.write(source)
    os.replace(tmp, scene_path)

