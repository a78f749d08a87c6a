#!/usr/bin/env python3
"""Draws the colour dialog's Select button image as a 24-bit BMP, the same bytes on every run:

  tools/color-dialog-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

  color-select.bmp (17046)  17 x 17: an eyedropper lying from the bottom-left corner to the top
                            right, its rubber bulb up, a drop of colour at its tip.

The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import math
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


def distance(px, py, ax, ay, bx, by):
    """How far the point lies from the segment a-b."""
    dx, dy = bx - ax, by - ay
    t = max(0.0, min(1.0, ((px - ax) * dx + (py - ay) * dy) / (dx * dx + dy * dy)))
    return math.hypot(px - ax - t * dx, py - ay - t * dy)


def eyedropper():
    grid = [[GREY] * SIZE for _ in range(SIZE)]
    for y in range(SIZE):
        for x in range(SIZE):
            px, py = x + 0.5, y + 0.5
            # The glass tube from the tip at the bottom left up to the collar, outlined in ink.
            tube = distance(px, py, 2.5, 14.5, 9.0, 8.0)
            if tube < 0.9:
                grid[y][x] = GLASS
            elif tube < 1.7:
                grid[y][x] = INK
            # The collar across the tube's top end.
            if distance(px, py, 7.5, 6.5, 10.5, 9.5) < 0.9:
                grid[y][x] = INK
            # The rubber bulb above it, lit from the top left.
            bulb = math.hypot(px - 12.5, py - 4.5)
            if bulb < 3.6:
                grid[y][x] = BULB_LIGHT if (px - 12.5) + (py - 4.5) < -2.2 else BULB
            # The tip, and a drop of colour under it.
            if distance(px, py, 1.5, 15.5, 2.5, 14.5) < 0.6:
                grid[y][x] = INK
            if math.hypot(px - 1.0, py - 16.0) < 1.2:
                grid[y][x] = DROP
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
