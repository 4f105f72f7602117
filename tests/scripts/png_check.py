#!/usr/bin/env python3
"""Checks a rendered PNG without third-party modules, so shell tests can tell a drawn frame from a
blank one.

  png_check.py FILE [REGION=TEST:MIN ...]

With no checks it requires a drawn scene: at least 12 colours (channels rounded to steps of 16) and
no more than 90 % black. Each check is `x0,y0,x1,y1=family:share`, the region in fractions of the
picture from the top-left and the least share (0..1) of its pixels that must be of the colour family
(sky, cyan, warm, dark, wood). Exit 0 when every check holds, 1 with a line per failure otherwise.
"""
import struct
import sys
import zlib

FAMILIES = {
    "sky": lambda r, g, b: b >= 150 and b > r + 25,
    "cyan": lambda r, g, b: b >= 170 and g >= 150 and b > r + 40,
    "warm": lambda r, g, b: r >= 170 and r > b + 70,
    "dark": lambda r, g, b: r < 50 and g < 50 and b < 50,
    "wood": lambda r, g, b: 70 <= r <= 210 and 35 <= g <= 140 and b < 90 and r > g + 25,
}


def read_png(path):
    data = open(path, "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width = 8, b"", 0
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            if depth != 8 or colour not in (2, 6):
                raise ValueError("only 8-bit RGB or RGBA pictures are read")
            bpp = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        f, line = raw[y * (stride + 1)], bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if f == 1:
                line[i] = (line[i] + a) & 255
            elif f == 2:
                line[i] = (line[i] + b) & 255
            elif f == 3:
                line[i] = (line[i] + ((a + b) >> 1)) & 255
            elif f == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * bpp:x * bpp + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def region_pixels(rows, w, h, box):
    x0, y0, x1, y1 = box
    for y in range(int(y0 * h), int(y1 * h)):
        for x in range(int(x0 * w), int(x1 * w)):
            yield rows[y][x]


def main(argv):
    if len(argv) < 2:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    try:
        w, h, rows = read_png(argv[1])
    except (OSError, ValueError, zlib.error) as e:
        print(f"{argv[1]}: {e}")
        return 1
    failures = []
    everything = list(region_pixels(rows, w, h, (0, 0, 1, 1)))
    colours = len({(r >> 4, g >> 4, b >> 4) for r, g, b in everything})
    dark = sum(FAMILIES["dark"](*p) for p in everything) / len(everything)
    if colours < 12:
        failures.append(f"only {colours} colours: a blank frame")
    if dark > 0.9:
        failures.append(f"{dark:.0%} of the frame is black")
    for check in argv[2:]:
        box_text, want = check.split("=")
        family, least = want.split(":")
        box = tuple(float(v) for v in box_text.split(","))
        px = list(region_pixels(rows, w, h, box))
        share = sum(FAMILIES[family](*p) for p in px) / max(1, len(px))
        if share < float(least):
            failures.append(f"{box_text}: {share:.1%} {family}, expected at least {float(least):.0%}")
    for f in failures:
        print(f"{argv[1]}: {f}")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
