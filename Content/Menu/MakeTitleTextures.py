#!/usr/bin/env python3
"""Writes the title menu's item labels of MENU_1080_00_JA/ (run from anywhere).

Each label is 480 x 48 (twice the 240 x 24 label widget of the title menu,
which stretches it): the Japanese text in white, left-aligned 16 texels in,
centred on the middle row, with a one-texel dark edge so it reads over the
item plate and the cursor bar; everything else is clear.
  me1v_title_newgame01a   ニューゲーム      me1v_title_loadgame01a  ロード
  me1v_title_system01a    システム設定      me1v_title_quitgame01a  ゲーム終了
The glyphs come from the Japanese face of the bold Noto Sans CJK font that
Content/Fonts/FontList.txt names, rasterised by the system's FreeType.
"""
import ctypes
import ctypes.util
import functools
import sys

sys.dont_write_bytecode = True  # no __pycache__ folder among the package folders
import MenuPng  # noqa: E402

WIDTH, HEIGHT = 480, 48
PIXELS = 32          # glyph size in texels
MARGIN = 16          # left edge of the text
FONT = "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"
FACE = 0             # the collection's Japanese face
LABELS = {
    "me1v_title_newgame01a": "ニューゲーム",
    "me1v_title_loadgame01a": "ロード",
    "me1v_title_system01a": "システム設定",
    "me1v_title_quitgame01a": "ゲーム終了",
}
FT_LOAD_RENDER = 1 << 2

write_png = functools.partial(MenuPng.write_png, "MENU_1080_00_JA")


# The leading members of FreeType's records, as far as this script reads them.
class Bitmap(ctypes.Structure):
    _fields_ = [("rows", ctypes.c_uint), ("width", ctypes.c_uint), ("pitch", ctypes.c_int),
                ("buffer", ctypes.POINTER(ctypes.c_ubyte)), ("num_grays", ctypes.c_ushort),
                ("pixel_mode", ctypes.c_ubyte), ("palette_mode", ctypes.c_ubyte),
                ("palette", ctypes.c_void_p)]


class Vector(ctypes.Structure):
    _fields_ = [("x", ctypes.c_long), ("y", ctypes.c_long)]


class GlyphSlot(ctypes.Structure):
    _fields_ = [("library", ctypes.c_void_p), ("face", ctypes.c_void_p), ("next", ctypes.c_void_p),
                ("glyph_index", ctypes.c_uint), ("generic", ctypes.c_void_p * 2),
                ("metrics", ctypes.c_long * 8), ("linearHoriAdvance", ctypes.c_long),
                ("linearVertAdvance", ctypes.c_long), ("advance", Vector), ("format", ctypes.c_int),
                ("bitmap", Bitmap), ("bitmap_left", ctypes.c_int), ("bitmap_top", ctypes.c_int)]


class Face(ctypes.Structure):
    _fields_ = [("counts", ctypes.c_long * 5), ("family_name", ctypes.c_char_p),
                ("style_name", ctypes.c_char_p), ("num_fixed_sizes", ctypes.c_int),
                ("available_sizes", ctypes.c_void_p), ("num_charmaps", ctypes.c_int),
                ("charmaps", ctypes.c_void_p), ("generic", ctypes.c_void_p * 2),
                ("bbox", ctypes.c_long * 4), ("units_per_EM", ctypes.c_ushort),
                ("ascender", ctypes.c_short), ("descender", ctypes.c_short), ("height", ctypes.c_short),
                ("max_advance", ctypes.c_short * 2), ("underline", ctypes.c_short * 2),
                ("glyph", ctypes.POINTER(GlyphSlot))]


def open_face():
    ft = ctypes.CDLL(ctypes.util.find_library("freetype") or "libfreetype.so.6")
    library = ctypes.c_void_p()
    face = ctypes.POINTER(Face)()
    if ft.FT_Init_FreeType(ctypes.byref(library)) != 0:
        sys.exit("FreeType does not start")
    if ft.FT_New_Face(library, FONT.encode(), ctypes.c_long(FACE), ctypes.byref(face)) != 0:
        sys.exit("cannot open " + FONT)
    ft.FT_Set_Pixel_Sizes(face, 0, PIXELS)
    return ft, face


def coverage(ft, face, text):
    """The text's glyph coverage (0-255) as rows of the label's size."""
    cover = [[0] * WIDTH for _ in range(HEIGHT)]
    # The baseline puts the middle of a full-height glyph on the middle row.
    baseline = HEIGHT // 2 + PIXELS * 7 // 20
    pen = MARGIN
    for char in text:
        if ft.FT_Load_Char(face, ctypes.c_ulong(ord(char)), FT_LOAD_RENDER) != 0:
            sys.exit("no glyph for " + char)
        slot = face.contents.glyph.contents
        bitmap = slot.bitmap
        for row in range(bitmap.rows):
            for col in range(bitmap.width):
                x = pen + slot.bitmap_left + col
                y = baseline - slot.bitmap_top + row
                if 0 <= x < WIDTH and 0 <= y < HEIGHT:
                    value = bitmap.buffer[row * bitmap.pitch + col]
                    cover[y][x] = max(cover[y][x], value)
        pen += slot.advance.x // 64
    if pen > WIDTH - MARGIN:
        sys.exit(text + " does not fit")
    return cover


def label_pixel(cover):
    def edge(x, y):
        best = 0
        for dy in (-1, 0, 1):
            for dx in (-1, 0, 1):
                if 0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT:
                    best = max(best, cover[y + dy][x + dx])
        return best

    def pixel(x, y):
        text = cover[y][x]
        outline = edge(x, y)
        alpha = max(text, outline * 3 // 4)
        if alpha == 0:
            return (0, 0, 0, 0)
        # White where the glyph covers, fading to the dark edge around it.
        shade = 40 + (255 - 40) * text // max(alpha, 1)
        shade = min(shade, 255)
        return (shade, shade, shade, alpha)
    return pixel


if __name__ == "__main__":
    ft, face = open_face()
    for name, text in LABELS.items():
        write_png(name, WIDTH, HEIGHT, label_pixel(coverage(ft, face, text)))
