#!/usr/bin/env python3
"""Writes the save and load screen's save files into this folder. Each is a
whole save image for a sheet set without saved sheet data (the image ends
with the field block; its sheet size and layout key are zero, so it is
taken on its size and digest):

    valid01.sav          slot 1, 2024/05/06 07:08:09, "TSW_0000_MP0::TSW_0001::KEY_A",
                         battle rank 12, clear count 2, menu value 3
    wrongsize02.sav      slot 2, one byte short (and its stored size says so)
    baddigest03.sav      slot 3, one header byte changed after the digest
    autosave00.sav       slot 0 (the auto-save slot), 2024/05/06 07:08:09
    crafted04.sav        slot 4, a configuration block out of range: main
                         volume 7.5, music volume NaN, brightness -3,
                         sensitivity infinity, every flag word all ones
    cleared02.sav        slot 2, a cleared game (flag bit 4), 2024/06/07 08:09:10,
                         battle rank 40, clear count 3, the field flag (bit 5)
    town03.sav           slot 3, the place "AREA::TOWN" (one separator only),
                         battle rank 0, clear count 0

The test copies a file to "savegameNN" of its save directory.
"""
import hashlib
import math
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))

HEADER_OFFSET = 32
SETTINGS_OFFSET = 176
FIELD_OFFSET = 20336
FIELD_BLOCK = 97136
SIZE = FIELD_OFFSET + FIELD_BLOCK  # no sheet block


def header(slot, date, flags, rank, clears, title):
    year, month, day, hour, minute, second = date
    raw = struct.pack("<10B6x", slot, year - 2000, month, day, hour, minute, second, flags, rank, clears)
    units = title.encode("utf-16-le")
    assert len(units) // 2 < 64
    return raw + units + b"\0" * (128 - len(units))


def settings(values=None):
    # brightness, view flags, main, music, effects, voice, camera flags,
    # sensitivity, two reserved words, follow flags, system flags.
    v = values or (0.5, 1, 1.0, 1.0, 1.0, 1.0, 0, 0.5, 0, 0, 1, 2)
    return struct.pack("<fIffffIfIIII", *v)


def image(head, config=None):
    body = bytearray(SIZE)
    body[0:4] = b"SAVE"
    struct.pack_into("<II", body, 4, 1, SIZE)
    body[HEADER_OFFSET:HEADER_OFFSET + 144] = head
    body[SETTINGS_OFFSET:SETTINGS_OFFSET + 48] = settings(config)
    body[12:32] = hashlib.sha1(bytes(body[32:])).digest()
    return body


def write(name, data):
    with open(os.path.join(HERE, name), "wb") as out:
        out.write(data)


DATE = (2024, 5, 6, 7, 8, 9)
PLACE = "TSW_0000_MP0::TSW_0001::KEY_A"
MENU_VALUE_3 = (3 - 1) << 1

write("valid01.sav", image(header(1, DATE, MENU_VALUE_3, 12, 2, PLACE)))

short = image(header(2, DATE, 0, 1, 0, PLACE))[:-1]
struct.pack_into("<I", short, 8, SIZE - 1)
short[12:32] = hashlib.sha1(bytes(short[32:])).digest()
write("wrongsize02.sav", short)

damaged = image(header(3, DATE, 0, 1, 0, PLACE))
damaged[HEADER_OFFSET + 8] ^= 0x01
write("baddigest03.sav", damaged)

write("autosave00.sav", image(header(0, DATE, 0, 5, 0, PLACE)))

ALL = 0xFFFFFFFF
write("crafted04.sav", image(header(4, DATE, 0, 1, 0, PLACE),
                             (-3.0, ALL, 7.5, math.nan, 1.0, 1.0, ALL, math.inf, ALL, ALL, ALL, ALL)))

CLEARED = 1 << 4
FIELD_FLAG = 1 << 5
write("cleared02.sav", image(header(2, (2024, 6, 7, 8, 9, 10), CLEARED | FIELD_FLAG | MENU_VALUE_3, 40, 3, PLACE)))
write("town03.sav", image(header(3, DATE, 0, 0, 0, "AREA::TOWN")))
