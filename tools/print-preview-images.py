#!/usr/bin/env python3
"""Draws print preview's toolbar images as a 24-bit BMP strip, the same bytes on every run, so the
file in res/ can be checked against its source:

  tools/print-preview-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

print-preview.bmp (16960, and 16957 for displays of many colours) holds eight 16 x 16 images in the
order of the toolbar resource: 0 Print (a printer), 1 Next Page (an arrow to the right), 2 Previous
Page (an arrow to the left), 3 One Page (a sheet), 4 Zoom In (a lens with a plus), 5 Zoom Out (a
lens with a minus), 6 Close (a cross), 7 Two Pages (two sheets).

The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import os
import struct
import sys

SIZE = 16
GREY = (192, 192, 192)
INK = (52, 58, 70)
PAPER = (255, 255, 255)
LINE = (150, 160, 176)
BLUE = (40, 96, 176)
BLUE_DARK = (24, 60, 120)
BODY = (120, 124, 132)
GLASS = (200, 224, 248)
RED = (196, 48, 40)


def blank():
    return [[GREY] * SIZE for _ in range(SIZE)]


def rect(grid, x0, y0, x1, y1, fill, edge=None):
    for y in range(y0, y1 + 1):
        for x in range(x0, x1 + 1):
            on_edge = x in (x0, x1) or y in (y0, y1)
            grid[y][x] = edge if edge is not None and on_edge else fill


def sheet(grid, x0, y0, x1, y1):
    rect(grid, x0, y0, x1, y1, PAPER, INK)
    for y in range(y0 + 3, y1 - 1, 2):
        for x in range(x0 + 2, x1 - 1):
            grid[y][x] = LINE


def printer():
    grid = blank()
    sheet(grid, 4, 1, 11, 7)
    rect(grid, 1, 6, 14, 12, BODY, INK)
    rect(grid, 4, 10, 11, 14, PAPER, INK)
    grid[8][12] = (80, 200, 80)
    return grid


def arrow(to_left):
    grid = blank()
    mid = 8
    for x in range(3, 9):
        reach = x - 3
        for y in range(mid - reach, mid + reach):
            grid[y][x] = BLUE_DARK if abs(y - (mid - 0.5)) > reach - 1.5 else BLUE
    for x in range(8, 14):
        for y in range(mid - 2, mid + 2):
            grid[y][x] = BLUE_DARK if y in (mid - 2, mid + 1) else BLUE
    if not to_left:
        grid = [list(reversed(row)) for row in grid]
    return grid


def one_page():
    grid = blank()
    sheet(grid, 3, 1, 12, 14)
    return grid


def two_pages():
    grid = blank()
    sheet(grid, 0, 2, 7, 13)
    sheet(grid, 8, 2, 15, 13)
    return grid


def lens(plus):
    grid = blank()
    cx, cy, r = 6, 6, 5
    for y in range(SIZE):
        for x in range(SIZE):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= r - 1:
                grid[y][x] = GLASS
            elif d <= r + 0.3:
                grid[y][x] = INK
    for i in range(4):
        for t in (0, 1):
            grid[10 + i + t][10 + i] = INK
            grid[10 + i][10 + i + t] = INK
    for x in range(4, 9):
        grid[cy][x] = BLUE_DARK
    if plus:
        for y in range(4, 9):
            grid[y][cx] = BLUE_DARK
    return grid


def cross():
    grid = blank()
    for i in range(3, 13):
        for t in (0, 1):
            grid[i][i + t - 1 if i + t - 1 >= 0 else 0] = RED
            grid[i][15 - i - t] = RED
    return grid


def strip():
    images = [printer(), arrow(False), arrow(True), one_page(), lens(True), lens(False), cross(), two_pages()]
    return [sum((image[y] for image in images), []) for y in range(SIZE)]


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
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    write_bmp(os.path.join(out_dir, "print-preview.bmp"), strip())


if __name__ == "__main__":
    main()
