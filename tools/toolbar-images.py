#!/usr/bin/env python3
"""Draws the toolbar images as a 24-bit BMP strip of 16x15 cells, the same bytes on every run, so
the file in res/ can be checked against its source:

  tools/toolbar-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

toolbar-images.bmp: 0 new, 1 open, 2 save, 3 cut, 4 copy, 5 paste, 6 find, 7 print, 8 bold,
9 italic, 10 underline, 11 help.
The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import os

from bmpstrip import INK, Strip, output_dir

WIDTH, HEIGHT = 16, 15
GREY = (192, 192, 192)
WHITE = (255, 255, 255)
PAPER = (236, 240, 245)
BLUE = (66, 133, 214)
SKY = (150, 196, 240)
RED = (200, 60, 52)
FOLDER = (246, 196, 82)
FOLDER_DARK = (214, 158, 46)
STEEL = (150, 156, 166)


def page(s, left, top, right, bottom):
    s.box(left, top, right, bottom, WHITE)
    for y in range(top + 3, bottom - 1, 2):
        s.line(left + 2, y, right - 2, y, STEEL)


def letter(s, strokes):
    for (x0, y0, x1, y1) in strokes:
        s.line(x0, y0, x1, y1, INK)
        s.line(x0 + 1, y0, x1 + 1, y1, INK)


def draw():
    s = Strip(12, WIDTH, HEIGHT, GREY)
    # 0 new: a page with a folded corner.
    s.cell(0).box(3, 1, 12, 14, WHITE)
    s.line(9, 1, 12, 4, INK)
    s.fill(10, 1, 12, 3, GREY)
    s.line(9, 1, 9, 4, INK)
    s.line(9, 4, 12, 4, INK)
    # 1 open: a folder with its lid lifted.
    s.cell(1).box(1, 4, 12, 13, FOLDER_DARK)
    s.box(1, 3, 6, 4, FOLDER_DARK)
    s.fill(2, 7, 14, 13, FOLDER)
    s.line(3, 7, 15, 7, INK)
    s.line(15, 7, 12, 13, INK)
    s.line(1, 13, 12, 13, INK)
    # 2 save: a disk with its label and shutter.
    s.cell(2).box(1, 1, 14, 14, BLUE)
    s.box(4, 1, 11, 6, WHITE)
    s.box(4, 9, 11, 14, STEEL)
    s.fill(8, 10, 9, 13, INK)
    # 3 cut: scissors.
    s.cell(3).line(4, 1, 9, 9, INK)
    s.line(11, 1, 6, 9, INK)
    s.ring(5, 11, 2, RED)
    s.ring(10, 11, 2, RED)
    # 4 copy: two pages.
    page(s.cell(4), 1, 1, 8, 10)
    page(s, 6, 4, 14, 14)
    # 5 paste: a clipboard with a page.
    s.cell(5).box(1, 2, 11, 14, FOLDER_DARK)
    s.box(4, 1, 8, 3, STEEL)
    page(s, 6, 6, 14, 14)
    # 6 find: a magnifier.
    s.cell(6).ring(6, 6, 4, INK, SKY)
    s.line(9, 9, 14, 14, INK)
    s.line(10, 9, 14, 13, INK)
    # 7 print: a printer with paper.
    s.cell(7).box(3, 1, 12, 6, WHITE)
    s.box(1, 6, 14, 11, STEEL)
    s.box(3, 10, 12, 14, WHITE)
    s.dot(12, 8, RED)
    # 8 bold, 9 italic, 10 underline: letters.
    letter(s.cell(8), [(4, 2, 4, 12), (4, 2, 9, 2), (4, 7, 9, 7), (4, 12, 9, 12), (10, 3, 10, 6), (10, 8, 10, 11)])
    letter(s.cell(9), [(9, 2, 5, 12), (7, 2, 12, 2), (3, 12, 8, 12)])
    letter(s.cell(10), [(4, 1, 4, 9), (10, 1, 10, 9), (4, 9, 10, 9)])
    s.line(3, 13, 12, 13, INK)
    # 11 help: a question mark in a blue disc.
    s.cell(11).ring(7, 7, 6, INK, BLUE)
    for (x, y) in [(5, 4), (6, 3), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8), (7, 10)]:
        s.dot(x, y, WHITE)
        s.dot(x + 1, y, WHITE)
    return s


def main():
    with open(os.path.join(output_dir(), "toolbar-images.bmp"), "wb") as f:
        f.write(draw().bmp())


if __name__ == "__main__":
    main()
