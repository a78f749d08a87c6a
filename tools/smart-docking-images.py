#!/usr/bin/env python3
"""Draws the smart-docking markers as 24-bit BMPs, the same bytes on every run, so the files in
res/ can be checked against their source:

  tools/smart-docking-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

Each marker is a light box with a grey edge on magenta (255, 0, 255), the transparent colour,
holding a small window whose docked part is blue and, on the side markers, an arrow toward that
side. Everything blue is exactly RGB(61, 123, 241), the colour the markers re-colour to the look's
highlight colour.

  smart-docking-top.bmp    (17033)  43 x 30
  smart-docking-bottom.bmp (17034)  43 x 30
  smart-docking-left.bmp   (17035)  30 x 43
  smart-docking-centre.bmp (17036)  33 x 33
  smart-docking-right.bmp  (17037)  30 x 43
"""
import os

from bmpstrip import bmp24, output_dir

KEY = (255, 0, 255)
EDGE = (128, 128, 128)
FACE = (248, 248, 248)
INK = (64, 64, 64)
PAPER = (255, 255, 255)
BLUE = (61, 123, 241)


def canvas(width, height):
    return [[KEY] * width for _ in range(height)]


def fill(grid, left, top, right, bottom, colour):
    """Fills the cells left <= x <= right, top <= y <= bottom."""
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            grid[y][x] = colour


def frame(grid, left, top, right, bottom, colour):
    for x in range(left, right + 1):
        grid[top][x] = grid[bottom][x] = colour
    for y in range(top, bottom + 1):
        grid[y][left] = grid[y][right] = colour


def box(width, height):
    """The marker's body: a face with a one-pixel edge and its corners cut."""
    grid = canvas(width, height)
    fill(grid, 0, 0, width - 1, height - 1, FACE)
    frame(grid, 0, 0, width - 1, height - 1, EDGE)
    for x, y in ((0, 0), (width - 1, 0), (0, height - 1), (width - 1, height - 1)):
        grid[y][x] = KEY
    return grid


def window(grid, left, top, right, bottom):
    """A small window: a dark edge, a dark caption and white paper."""
    fill(grid, left, top, right, bottom, PAPER)
    frame(grid, left, top, right, bottom, INK)
    fill(grid, left + 1, top + 1, right - 1, top + 2, INK)


def left_marker():
    grid = box(30, 43)
    window(grid, 6, 5, 23, 21)
    fill(grid, 7, 8, 12, 20, BLUE)
    # The arrow pointing left: a head whose tip is at x 6 and a shaft behind it.
    for i in range(7):
        fill(grid, 6 + i, 31 - i, 6 + i, 31 + i, BLUE)
    fill(grid, 13, 29, 23, 33, BLUE)
    return grid


def mirror(grid):
    return [list(reversed(row)) for row in grid]


def transpose(grid):
    return [[grid[x][y] for x in range(len(grid))] for y in range(len(grid[0]))]


def flip(grid):
    return list(reversed(grid))


def centre_marker():
    grid = box(33, 33)
    window(grid, 6, 5, 26, 23)
    fill(grid, 7, 8, 25, 22, BLUE)
    # Two tabs hanging below the window, the first one the new page.
    fill(grid, 6, 23, 14, 27, INK)
    fill(grid, 7, 23, 13, 26, BLUE)
    fill(grid, 14, 23, 22, 27, INK)
    fill(grid, 15, 24, 21, 26, PAPER)
    return grid


def main():
    out_dir = output_dir()
    left = left_marker()
    top = transpose(left)
    markers = {
        "smart-docking-top.bmp": top,
        "smart-docking-bottom.bmp": flip(top),
        "smart-docking-left.bmp": left,
        "smart-docking-centre.bmp": centre_marker(),
        "smart-docking-right.bmp": mirror(left),
    }
    for name, grid in markers.items():
        with open(os.path.join(out_dir, name), "wb") as out:
            out.write(bmp24(grid))


if __name__ == "__main__":
    main()
