#!/usr/bin/env python3
"""Writes the compressed-file fixtures: one 70000-byte text of table rows,
zero runs and noise, stored as the engine's compressed chunk stream (tag,
block size, totals, block table, LZO1X blocks of 32768 bytes) by liblzo2
(Debian package liblzo2-2) at levels 1 and 999.

    python3 Content/Tools/make_lzo_chunks.py

The plain text's SHA-1 is 3175facf7062c76b0185d697ddba2c2a45c3c2ac."""
import ctypes
import hashlib
import os
import struct

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..")
TAG = 0x4B504456  # the package file tag
BLOCK = 32768


def plain_text(size=70000):
    out = bytearray()
    seed = 12345
    row = 0
    while len(out) < size:
        kind = row % 7
        if kind == 3:
            out += bytes(min(300, size - len(out)))
        elif kind == 5:
            for _ in range(40):
                if len(out) >= size:
                    break
                seed = (seed * 1103515245 + 12345) & 0xFFFFFFFF
                out.append((seed >> 16) & 0xFF)
        else:
            line = "row %d of the table: unit %d moves %d cells\n" % (row % 131, row % 17, row % 5)
            out += line.encode()[: size - len(out)]
        row += 1
    return bytes(out)


def compress(lzo, data, level999):
    work = ctypes.create_string_buffer(458752 if level999 else 16384 * 8)
    dst = ctypes.create_string_buffer(len(data) + len(data) // 16 + 64 + 3)
    dst_len = ctypes.c_ulong(0)
    fn = lzo.lzo1x_999_compress if level999 else lzo.lzo1x_1_compress
    if fn(data, ctypes.c_ulong(len(data)), dst, ctypes.byref(dst_len), work) != 0:
        raise SystemExit("lzo1x compression failed")
    return dst.raw[: dst_len.value]


def chunk_file(lzo, data, level999):
    blocks = [compress(lzo, data[i : i + BLOCK], level999) for i in range(0, len(data), BLOCK)]
    out = struct.pack("<iiii", TAG, BLOCK, sum(map(len, blocks)), len(data))
    for i, b in enumerate(blocks):
        out += struct.pack("<ii", len(b), len(data[i * BLOCK : (i + 1) * BLOCK]))
    return out + b"".join(blocks)


def main():
    lzo = ctypes.CDLL("liblzo2.so.2")
    # lzo_init: version, then the sizes of short, int, long, lzo_uint32, lzo_uint, dict pointer, char*, void*, callback.
    if lzo.__lzo_init_v2(0x20A0, 2, 4, 8, 4, 8, 8, 8, 8, 48) != 0:
        raise SystemExit("lzo_init failed")
    data = plain_text()
    assert hashlib.sha1(data).hexdigest() == "3175facf7062c76b0185d697ddba2c2a45c3c2ac"
    fuzz = os.path.join(ROOT, "Tests", "Fixtures", "Fuzz", "CompressedFile")
    hashes = os.path.join(ROOT, "Tests", "Fixtures", "Editor", "Hashes")
    for name, level999 in (("lzo1x-1.bin", False), ("lzo1x-999.bin", True)):
        with open(os.path.join(fuzz, name), "wb") as f:
            f.write(chunk_file(lzo, data, level999))
    with open(os.path.join(hashes, "packed.bin"), "wb") as f:
        f.write(chunk_file(lzo, data, True))
    with open(os.path.join(hashes, "packed.bin.uncompressed_size"), "w") as f:
        f.write(str(len(data)))


if __name__ == "__main__":
    main()
