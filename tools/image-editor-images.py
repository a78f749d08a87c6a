#!/usr/bin/env python3
"""Draws the button image editor's tool palette and its tool cursors, the same bytes on every run, so
the files in res/ can be checked against their source:

  tools/image-editor-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

image-editor-tools.bmp (16138) and image-editor-tools-hot.bmp (16139): a strip of 16x15 cells,
0 pencil, 1 fill, 2 line, 3 rectangle, 4 ellipse, 5 pick colour, 6 copy, 7 paste, 8 clear, on the
classic button grey that the image strips draw transparently; the hot strip is the same drawing in
livelier colours.
Cursors (32 x 32, white shapes with a black edge, as the other cursors):
  image-pencil.cur (16144)   a pencil, its point the hot spot
  image-fill.cur (16142)     a cross hair with a tipped paint can on a badge
  image-line.cur (16143)     a cross hair with a line on a badge
  image-rect.cur (16140)     a cross hair with a rectangle on a badge
  image-ellipse.cur (16141)  a cross hair with an ellipse on a badge
  image-pick.cur (16145)     a dropper, its tip the hot spot
"""
import os
import runpy
import types

from bmpstrip import INK, Strip, output_dir

HERE = os.path.dirname(os.path.abspath(__file__))
# The cursor script's name has a dash, so it is loaded by path rather than imported.
cursors = types.SimpleNamespace(**runpy.run_path(os.path.join(HERE, "cursor-images.py")))

WIDTH, HEIGHT = 16, 15
GREY = (192, 192, 192)
WHITE = (255, 255, 255)
STEEL = (150, 156, 166)
PLAIN = {"wood": (232, 184, 96), "lead": (96, 96, 110), "paint": (66, 133, 214), "red": (200, 60, 52),
         "glass": (150, 196, 240), "paper": (236, 240, 245)}
HOT = {"wood": (250, 200, 90), "lead": (60, 60, 80), "paint": (30, 120, 235), "red": (230, 50, 40),
       "glass": (120, 190, 255), "paper": (255, 255, 255)}


def draw(c):
    s = Strip(9, WIDTH, HEIGHT, GREY)
    # 0 pencil: a wooden pencil lying from the lower left to the upper right.
    s.cell(0)
    for i in range(9):
        s.line(3 + i, 11 - i, 5 + i, 13 - i, c["wood"])
    s.line(3, 10, 12, 1, INK)
    s.line(6, 13, 14, 5, INK)
    s.line(12, 1, 14, 3, INK)
    s.line(1, 14, 3, 10, INK)
    s.line(1, 14, 6, 13, INK)
    s.dot(2, 13, c["lead"])
    # 1 fill: a tipped paint can pouring a drop.
    s.cell(1).box(3, 4, 10, 11, c["paper"])
    s.line(3, 4, 7, 0, INK)
    s.line(7, 0, 10, 4, INK)
    s.fill(11, 5, 13, 10, c["paint"])
    s.fill(12, 11, 13, 13, c["paint"])
    # 2 line: a diagonal stroke.
    s.cell(2)
    s.line(2, 12, 13, 2, INK)
    s.line(3, 12, 14, 2, INK)
    # 3 rectangle: an outline.
    s.cell(3).frame(1, 3, 14, 12, INK)
    s.frame(2, 4, 13, 11, INK)
    # 4 ellipse: an outline.
    s.cell(4).ring(7, 7, 6, INK)
    s.ring(8, 7, 6, INK)
    # 5 pick colour: a dropper with coloured glass, its tip at the lower left.
    s.cell(5)
    for i in range(6):
        s.line(3 + i, 11 - i, 4 + i, 12 - i, c["glass"])
    s.line(1, 14, 3, 12, INK)
    s.box(9, 2, 13, 6, c["red"])
    s.line(2, 11, 8, 5, INK)
    s.line(4, 13, 10, 7, INK)
    # 6 copy: two pages, one over the other.
    s.cell(6).box(1, 1, 9, 11, c["paper"])
    s.box(6, 4, 14, 14, c["paper"])
    for y in (7, 9, 11):
        s.line(8, y, 12, y, STEEL)
    # 7 paste: a clipboard with a page on it.
    s.cell(7).box(2, 2, 12, 14, c["wood"])
    s.box(5, 1, 9, 3, STEEL)
    s.box(6, 6, 14, 14, c["paper"])
    for y in (9, 11):
        s.line(8, y, 12, y, STEEL)
    # 8 clear: a red cross.
    s.cell(8)
    for d in (0, 1):
        s.line(3 + d, 3, 12 + d, 12, c["red"])
        s.line(12 + d, 3, 3 + d, 12, c["red"])
    return s


def cross_hair(grid):
    """A cross hair whose centre (8, 8) is the hot spot, its arms three dots wide."""
    cursors.fill(grid, 0, 7, 17, 10, "#")
    cursors.fill(grid, 7, 0, 10, 17, "#")
    cursors.fill(grid, 7, 7, 10, 10, ".")


def with_badge(mark):
    grid = cursors.blank(cursors.CURSOR)
    cross_hair(grid)
    cursors.fill(grid, 14, 14, 32, 32, "#")
    for x, y in mark:
        grid[y][x] = "*"
    return grid, (8, 8)


def segment(x0, y0, x1, y1):
    steps = max(abs(x1 - x0), abs(y1 - y0), 1)
    return [(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps)) for i in range(steps + 1)]


def outline(left, top, right, bottom):
    return (segment(left, top, right, top) + segment(left, bottom, right, bottom) +
            segment(left, top, left, bottom) + segment(right, top, right, bottom))


def ellipse(cx, cy, rx, ry):
    dots = []
    for y in range(cy - ry - 1, cy + ry + 2):
        for x in range(cx - rx - 1, cx + rx + 2):
            d = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2
            if 0.7 <= d <= 1.3:
                dots.append((x, y))
    return dots


def diagonal_tool(body_length, tip):
    """A tool lying from the upper right down to its tip at the lower left corner (0, 31)."""
    grid = cursors.blank(cursors.CURSOR)
    for i in range(body_length):
        cursors.fill(grid, 4 + i, 23 - i, 9 + i, 28 - i, "#")
    for (x, y) in tip:
        grid[y][x] = "#"
    return grid


def pencil():
    grid = diagonal_tool(22, [(0, 31), (1, 30), (1, 31), (2, 29), (2, 30), (3, 28), (3, 29)] +
                         [(x, y) for x in range(0, 6) for y in range(26, 32) if x + (31 - y) <= 6])
    for i in range(20):
        grid[26 - i][7 + i] = "*"
    for (x, y) in [(0, 31), (1, 30), (1, 31), (0, 30)]:
        grid[y][x] = "*"
    return grid, (0, 31)


def pick():
    grid = diagonal_tool(14, [(x, y) for x in range(0, 6) for y in range(26, 32) if x + (31 - y) <= 6])
    cursors.fill(grid, 17, 2, 30, 15, "#")
    cursors.fill(grid, 20, 5, 27, 12, "*")
    for i in range(12):
        grid[26 - i][7 + i] = "*"
    return grid, (0, 31)


CURSORS = [
    ("image-pencil.cur", pencil),
    ("image-fill.cur", lambda: with_badge(outline(18, 21, 25, 28) + segment(18, 21, 22, 17) +
                                          segment(22, 17, 25, 21) + segment(27, 22, 27, 29))),
    ("image-line.cur", lambda: with_badge(segment(17, 29, 29, 17) + segment(18, 29, 29, 18))),
    ("image-rect.cur", lambda: with_badge(outline(17, 18, 29, 28))),
    ("image-ellipse.cur", lambda: with_badge(ellipse(23, 23, 6, 5))),
    ("image-pick.cur", pick),
]


def main():
    out_dir = output_dir()
    with open(os.path.join(out_dir, "image-editor-tools.bmp"), "wb") as f:
        f.write(draw(PLAIN).bmp())
    with open(os.path.join(out_dir, "image-editor-tools-hot.bmp"), "wb") as f:
        f.write(draw(HOT).bmp())
    for name, make in CURSORS:
        grid, (hx, hy) = make()
        assert len(grid) == cursors.CURSOR and all(len(r) == cursors.CURSOR for r in grid), name
        cursors.write_group(os.path.join(out_dir, name), 2, cursors.dib(cursors.cursor_pixels(grid)),
                            cursors.CURSOR, hx, hy)


if __name__ == "__main__":
    main()
