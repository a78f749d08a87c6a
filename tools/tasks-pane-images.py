#!/usr/bin/env python3
"""Draws the tasks pane's navigation images as 24-bit BMP strips, the same bytes on every run, so
the files in res/ can be checked against their source:

  tools/tasks-pane-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

Each strip holds four square images: 0 Back (an arrow to the left), 1 Forward (an arrow to the
right), 2 Home (a house), 3 Close (a cross).

  tasks-pane-nav-16.bmp (17052)  64 x 16
  tasks-pane-nav-12.bmp (17019)  48 x 12

The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import os
import struct
import sys

GREY = (192, 192, 192)
GREEN = (46, 139, 87)
GREEN_DARK = (24, 96, 56)
ROOF = (196, 64, 48)
WALL = (246, 226, 170)
DOOR = (120, 80, 40)
INK = (52, 58, 70)


def arrow(size, to_left):
    """A thick arrow across the middle: a triangular head and a shaft."""
    grid = [[GREY] * size for _ in range(size)]
    mid = size // 2
    head = size // 2
    for x in range(1, head + 1):
        reach = x - 1
        for y in range(mid - reach, mid + reach):
            if 0 <= y < size:
                grid[y][x] = GREEN_DARK if abs(y - (mid - 0.5)) > reach - 1.5 else GREEN
    shaft = max(1, size // 6)
    for x in range(head, size - 1):
        for y in range(mid - shaft, mid + shaft):
            grid[y][x] = GREEN_DARK if y in (mid - shaft, mid + shaft - 1) else GREEN
    if not to_left:
        grid = [list(reversed(row)) for row in grid]
    return grid


def house(size):
    grid = [[GREY] * size for _ in range(size)]
    mid = size / 2
    roof_bottom = size // 2
    for y in range(1, roof_bottom + 1):
        half = y
        for x in range(size):
            if abs(x + 0.5 - mid) <= half:
                grid[y][x] = ROOF
    left, right = size // 5, size - 1 - size // 5
    for y in range(roof_bottom + 1, size - 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y == size - 2
            grid[y][x] = INK if edge else WALL
    door_w = max(2, size // 5)
    door_left = int(mid - door_w / 2)
    for y in range(size - 1 - size // 3, size - 2):
        for x in range(door_left, door_left + door_w):
            grid[y][x] = DOOR
    return grid


def cross(size):
    grid = [[GREY] * size for _ in range(size)]
    margin = size // 4
    for i in range(margin, size - margin):
        for d in (0, 1):
            if i + d < size - margin:
                grid[i][i + d] = INK
                grid[i][size - 1 - i - d] = INK
    return grid


def strip(size):
    images = [arrow(size, True), arrow(size, False), house(size), cross(size)]
    return [sum((image[y] for image in images), []) for y in range(size)]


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
    write_bmp(os.path.join(out_dir, "tasks-pane-nav-16.bmp"), strip(16))
    write_bmp(os.path.join(out_dir, "tasks-pane-nav-12.bmp"), strip(12))


if __name__ == "__main__":
    main()
