#!/usr/bin/env python3
"""Draws the framework's cursors and its user-tool icon, the same bytes on every run, so the files
in res/ can be checked against their source:

  tools/cursor-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

Cursors (32 x 32, white shapes with a black edge, as pointers are drawn):
  stretch-horz.cur (30980)  a double bar with arrows left and right, for widening
  stretch-vert.cur (30981)  a double bar with arrows up and down, for heightening
  link.cur         (16919)  a hand pointing up with its first finger
  move-tab.cur     (17047)  the pointer carrying a tab
  no-move-tab.cur  (17048)  the pointer with a no-entry sign
  button-move.cur  (16146)  the pointer carrying a toolbar button, to move it
  button-copy.cur  (16004)  the same with a plus on a badge at its corner, to copy it
  button-remove.cur (16133) the same with a cross on the badge, to take it off the bars
Icon (16 x 16, the flat style of the toolbar images):
  tool.ico         (16931)  a hammer, the default image of user tools

Shapes are written as rows of cells: '#' is the shape, whose outer cells are drawn black and inner
ones white; '*' is black ink inside the shape; '.' is transparent.
"""
import os
import struct
import sys

CURSOR = 32

ARROW = [
    "#", "##", "###", "####", "#####", "######", "#######", "########", "#########", "##########",
    "###########", "############", "#######", "###.####", "##..####", "#....####", ".....####",
    "......####", "......###",
]

HAND = [
    ".....##", "....####", "....####", "....####", "....####", "....######",
    "....##########", "....############", ".##.#############", "##################",
    "##################", "##################", ".#################", "..################",
    "..###############", "...#############", "...#############", "....###########",
    "....###########", "....###########",
]


def blank(size):
    return [["."] * size for _ in range(size)]


def stamp(grid, rows, left, top, cell=None):
    for y, row in enumerate(rows):
        for x, c in enumerate(row):
            if c != ".":
                grid[top + y][left + x] = cell or c


def fill(grid, left, top, right, bottom, cell):
    for y in range(top, bottom):
        for x in range(left, right):
            grid[y][x] = cell


def stretch_horz():
    grid = blank(CURSOR)
    # Arrow heads pointing out from the middle, a shaft between them and the bars' white margin.
    for i in range(6):
        fill(grid, 3 + i, 15 - i, 4 + i, 17 + i, "#")
        fill(grid, 28 - i, 15 - i, 29 - i, 17 + i, "#")
    fill(grid, 8, 13, 24, 19, "#")
    fill(grid, 12, 6, 20, 26, "#")
    fill(grid, 13, 7, 15, 25, "*")
    fill(grid, 17, 7, 19, 25, "*")
    return grid, (15, 15)


def transpose(grid):
    return [[grid[x][y] for x in range(CURSOR)] for y in range(CURSOR)]


def stretch_vert():
    grid, (x, y) = stretch_horz()
    return transpose(grid), (y, x)


def link():
    grid = blank(CURSOR)
    stamp(grid, HAND, 4, 2)
    # The finger joints.
    for x in (14, 17, 20):
        fill(grid, x, 11, x + 1, 14, "*")
    return grid, (9, 2)


def move_tab():
    grid = blank(CURSOR)
    stamp(grid, ARROW, 0, 0)
    # A page with a tab on its top edge.
    fill(grid, 13, 17, 19, 20, "#")
    fill(grid, 13, 19, 28, 29, "#")
    fill(grid, 16, 22, 25, 23, "*")
    fill(grid, 16, 25, 25, 26, "*")
    return grid, (0, 0)


def no_move_tab():
    grid = blank(CURSOR)
    stamp(grid, ARROW, 0, 0)
    cx, cy, outer, inner = 20.5, 21.5, 7.5, 5.0
    for y in range(CURSOR):
        for x in range(CURSOR):
            d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
            if d <= outer + 1:
                grid[y][x] = "#"
            on_slash = abs((x - cx) - (y - cy)) <= 1.5 and d <= outer
            if inner <= d <= outer or on_slash:
                grid[y][x] = "*"
    return grid, (0, 0)


def carried_button(grid):
    """A toolbar button below the pointer's tip: a frame with a small picture in it."""
    stamp(grid, ARROW, 0, 0)
    fill(grid, 11, 16, 25, 28, "#")
    fill(grid, 14, 19, 22, 25, "*")
    fill(grid, 16, 21, 20, 23, "#")


def button_move():
    grid = blank(CURSOR)
    carried_button(grid)
    return grid, (0, 0)


def button_with_badge(mark):
    """The carried button with a square badge on its lower right corner holding a mark."""
    grid = blank(CURSOR)
    carried_button(grid)
    fill(grid, 21, 21, 32, 32, "#")
    for x, y in mark:
        grid[y][x] = "*"
    return grid, (0, 0)


def button_copy():
    return button_with_badge([(x, 26) for x in range(23, 30)] + [(26, y) for y in range(23, 30)])


def button_remove():
    return button_with_badge([(23 + i, 23 + i) for i in range(7)] + [(29 - i, 23 + i) for i in range(7)])


CURSORS = [
    ("stretch-horz.cur", stretch_horz),
    ("stretch-vert.cur", stretch_vert),
    ("link.cur", link),
    ("move-tab.cur", move_tab),
    ("no-move-tab.cur", no_move_tab),
    ("button-move.cur", button_move),
    ("button-copy.cur", button_copy),
    ("button-remove.cur", button_remove),
]

# The hammer: K edge, L light metal, W its shine, G its shadow, D and B the wooden handle.
TOOL = [
    "................",
    ".KKKKKKK........",
    "KLWWWWWLK.......",
    "KLLLLLLLGK......",
    "KGGGGGGGGK......",
    ".KKKKKKGGK......",
    ".....KBDDK......",
    "......KBDDK.....",
    ".......KBDDK....",
    "........KBDDK...",
    ".........KBDDK..",
    "..........KBDDK.",
    "...........KBDDK",
    "............KBDK",
    ".............KK.",
    "................",
]
TOOL_COLOURS = {
    "K": (0, 0, 0), "L": (192, 192, 192), "W": (255, 255, 255), "G": (128, 128, 128),
    "D": (128, 64, 0), "B": (192, 128, 64),
}


def cursor_pixels(grid):
    """Black edge, white inside, black ink; None where transparent."""
    size = len(grid)

    def inside(x, y):
        return 0 <= x < size and 0 <= y < size and grid[y][x] != "."

    pixels = []
    for y in range(size):
        row = []
        for x in range(size):
            c = grid[y][x]
            if c == ".":
                row.append(None)
            elif c == "*":
                row.append((0, 0, 0))
            else:
                edge = not all(inside(x + dx, y + dy) for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
                row.append((0, 0, 0) if edge else (255, 255, 255))
        pixels.append(row)
    return pixels


def dib(pixels):
    """A 32-bit image with its AND mask, bottom-up, as icon and cursor files hold them."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = bytearray()
    for row in reversed(pixels):
        for p in row:
            colour += struct.pack("<BBBB", p[2], p[1], p[0], 255) if p else b"\0\0\0\0"
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, p in enumerate(row):
            if p is None:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + mask


def write_group(path, kind, image, size, first, second):
    entry = struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, first, second, len(image), 6 + 16)
    with open(path, "wb") as out:
        out.write(struct.pack("<HHH", 0, kind, 1) + entry + image)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    for name, draw in CURSORS:
        grid, (hx, hy) = draw()
        assert len(grid) == CURSOR and all(len(r) == CURSOR for r in grid), name
        write_group(os.path.join(out_dir, name), 2, dib(cursor_pixels(grid)), CURSOR, hx, hy)
    assert len(TOOL) == 16 and all(len(r) == 16 for r in TOOL)
    tool = [[TOOL_COLOURS.get(c) for c in row] for row in TOOL]
    write_group(os.path.join(out_dir, "tool.ico"), 1, dib(tool), 16, 1, 32)


if __name__ == "__main__":
    main()
