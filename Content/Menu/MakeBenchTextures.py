"""Writes the benchmark screens' digit strip: MENU_BENCH_0/tx_bench_digits.png.

A 4 x 4 grid of 16-texel cells: the digits 0-9 as seven segments, then plus
and minus (glyphs 10 and 11), white on transparent.
"""
from MenuPng import write_png

CELL = 16
# Segments a-g lit per digit.
SEGMENTS = ["abcdef", "bc", "abdeg", "abcdg", "bcfg", "acdfg", "acdefg", "abc", "abcdefg", "abcdfg"]


def lit(glyph, x, y):
    if glyph >= 12:
        return False
    if glyph == 10:  # plus
        return (7 <= x <= 8 and 3 <= y <= 12) or (3 <= x <= 12 and 7 <= y <= 8)
    if glyph == 11:  # minus
        return 3 <= x <= 12 and 7 <= y <= 8
    on = SEGMENTS[glyph]
    bars = {
        "a": 4 <= x <= 11 and 1 <= y <= 2,
        "g": 4 <= x <= 11 and 7 <= y <= 8,
        "d": 4 <= x <= 11 and 13 <= y <= 14,
        "f": 3 <= x <= 4 and 2 <= y <= 7,
        "b": 11 <= x <= 12 and 2 <= y <= 7,
        "e": 3 <= x <= 4 and 8 <= y <= 13,
        "c": 11 <= x <= 12 and 8 <= y <= 13,
    }
    return any(bars[s] for s in on)


def digits(x, y):
    glyph = (y // CELL) * 4 + x // CELL
    return (255, 255, 255, 255) if lit(glyph, x % CELL, y % CELL) else (255, 255, 255, 0)


if __name__ == "__main__":
    write_png("MENU_BENCH_0", "tx_bench_digits", 4 * CELL, 4 * CELL, digits)
