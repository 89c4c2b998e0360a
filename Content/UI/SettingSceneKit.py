"""Scene-object writers shared by the settings scene's generators."""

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
