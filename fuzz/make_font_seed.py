#!/usr/bin/env python3
"""Writes a small TrueType font (a box outline for each character the overlay draws) as a fuzzing seed.

    fuzz/make_font_seed.py fuzz/corpus/font/overlay_boxes.ttf
"""
import struct
import sys

CHARS = "0123456789+-wna"
UNITS = 1000


def table_checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def box_glyph(inset):
    # One closed contour of four on-curve points.
    x0, y0, x1, y1 = 50 + inset, 0, 550 - inset, 700
    points = [(x0, y0), (x0, y1), (x1, y1), (x1, y0)]
    data = struct.pack(">hhhhh", 1, x0, y0, x1, y1)
    data += struct.pack(">H", 3)  # end point of the contour
    data += struct.pack(">H", 0)  # no instructions
    data += bytes([0x01] * 4)  # on-curve, two-byte coordinates
    last = (0, 0)
    xs = b""
    ys = b""
    for x, y in points:
        xs += struct.pack(">h", x - last[0])
        ys += struct.pack(">h", y - last[1])
        last = (x, y)
    data += xs + ys
    return data + b"\0" * (-len(data) % 2)


def build():
    glyphs = [b""] + [box_glyph(i * 10) for i in range(len(CHARS))]  # glyph 0: .notdef, empty
    glyf = b"".join(glyphs)
    offsets = [0]
    for g in glyphs:
        offsets.append(offsets[-1] + len(g))
    loca = b"".join(struct.pack(">I", o) for o in offsets)
    count = len(glyphs)
    head = struct.pack(">IIIIHHqqhhhhHHhhh", 0x00010000, 0x00010000, 0, 0x5F0F3CF5, 0, UNITS, 0, 0,
                       0, 0, 600, 700, 0, 8, 2, 1, 0)
    hhea = struct.pack(">IhhhHhhhhhhhhhhhH", 0x00010000, 800, -200, 0, 600, 0, 0, 600, 1, 0, 0,
                       0, 0, 0, 0, 0, count)
    maxp = struct.pack(">IHHHHHHHHHHHHHH", 0x00010000, count, 4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0)
    hmtx = b"".join(struct.pack(">Hh", 600, 0) for _ in range(count))
    # cmap format 4: one segment per character, then the closing 0xFFFF segment.
    codes = sorted(ord(c) for c in CHARS)
    glyph_of = {ord(c): i + 1 for i, c in enumerate(CHARS)}
    segs = len(codes) + 1
    ends = codes + [0xFFFF]
    starts = codes + [0xFFFF]
    deltas = [(glyph_of[c] - c) & 0xFFFF for c in codes] + [1]
    search = 2
    while search * 2 <= segs:
        search *= 2
    selector = search.bit_length() - 1
    sub = struct.pack(">HHHHHHH", 4, 0, 0, segs * 2, search * 2, selector, segs * 2 - search * 2)
    sub += b"".join(struct.pack(">H", e) for e in ends) + b"\0\0"
    sub += b"".join(struct.pack(">H", s) for s in starts)
    sub += b"".join(struct.pack(">H", d) for d in deltas)
    sub += b"".join(struct.pack(">H", 0) for _ in range(segs))
    sub = sub[:2] + struct.pack(">H", len(sub)) + sub[4:]
    cmap = struct.pack(">HHHHI", 0, 1, 3, 1, 12) + sub
    name = struct.pack(">HHH", 0, 0, 6)
    post = struct.pack(">IIhhIIIII", 0x00030000, 0, 0, 0, 1, 0, 0, 0, 0)
    tables = {b"cmap": cmap, b"glyf": glyf, b"head": head, b"hhea": hhea, b"hmtx": hmtx,
              b"loca": loca, b"maxp": maxp, b"name": name, b"post": post}
    tags = sorted(tables)
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 128, 3, len(tags) * 16 - 128)
    offset = 12 + 16 * len(tags)
    body = b""
    for tag in tags:
        data = tables[tag]
        out += tag + struct.pack(">III", table_checksum(data), offset + len(body), len(data))
        body += data + b"\0" * (-len(data) % 4)
    return out + body


if __name__ == "__main__":
    with open(sys.argv[1], "wb") as f:
        f.write(build())
