#!/usr/bin/env python3
"""Draws the colour dialog's Select button image as a 24-bit BMP, the same bytes on every run:

  tools/color-dialog-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

  color-select.bmp (17046)  17 x 17: an eyedropper lying from the bottom-left corner to the top
                            right, its rubber bulb up, a drop of colour at its tip.

The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import os
import struct
import sys

GREY = (192, 192, 192)
INK = (52, 58, 70)
BULB = (60, 64, 76)
BULB_LIGHT = (110, 116, 130)
GLASS = (214, 232, 244)
DROP = (40, 110, 210)
SIZE = 17


def eyedropper():
    grid = [[GREY] * SIZE for _ in range(SIZE)]

    def put(x, y, colour):
        if 0 <= x < SIZE and 0 <= y < SIZE:
            grid[y][x] = colour

    # The bulb: a round blob at the top right.
    for y in range(0, 7):
        for x in range(10, 17):
            dx, dy = x - 13.0, y - 3.0
            if dx * dx + dy * dy <= 10.5:
                put(x, y, BULB_LIGHT if dx + dy < -2.5 else BULB)
    # The collar across the tube, below the bulb.
    for i in range(-2, 3):
        put(10 + i, 6 + i, INK)
        put(9 + i, 5 + i, INK)
    # The glass tube down to the bottom left, outlined.
    for t in range(2, 10):
        x, y = 9 - t, 7 + t - 1
        put(x, y, GLASS)
        put(x + 1, y, INK)
        put(x, y - 1, INK)
        put(x - 1, y, INK)
        put(x, y + 1, INK)
    for t in range(2, 9):
        put(9 - t, 7 + t - 1, GLASS)
    # The tip and the drop under it.
    put(1, 15, INK)
    put(0, 16, DROP)
    put(1, 16, DROP)
    put(0, 15, DROP)
    return grid


def write_bmp(path, grid):
    """A bottom-up 24-bit BMP."""
    height, width = len(grid), len(grid[0])
    stride = (width * 3 + 3) // 4 * 4
    body = bytearray()
    for row in reversed(grid):
        line = bytearray(b"".join(struct.pack("<BBB", b, g, r) for r, g, b in row))
        line += bytes(stride - len(line))
        body += line
    offset = 14 + 40
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    with open(path, "wb") as out:
        out.write(header + info + body)


def main():
    outdir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    write_bmp(os.path.join(outdir, "color-select.bmp"), eyedropper())


if __name__ == "__main__":
    main()
