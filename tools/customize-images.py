#!/usr/bin/env python3
"""Draws the customization sheet's Help button picture as a 16-colour BMP, the same bytes on every run,
so the file in res/ can be checked against its source:

  tools/customize-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

customize-help.bmp (bitmap 16131): a question mark on a blue disc. The grey of its corners is the
first pixel, which loading takes for the button's face.
"""
import importlib
import os

from bmpstrip import Strip, output_dir

bmp4 = importlib.import_module("browse-images").bmp4

CELL = 16
GREY = (192, 192, 192)
BLUE = (0, 0, 128)
WHITE = (255, 255, 255)

# The question mark, one row a line, "#" a white dot, from the disc's row 3 down.
MARK = [
    "..####..",
    ".##..##.",
    ".....##.",
    "....##..",
    "...##...",
    "...##...",
    "........",
    "...##...",
    "...##...",
]


def draw():
    s = Strip(1, CELL, CELL, GREY)
    s.disc(8, 8, 7.5, BLUE, BLUE)
    for y, row in enumerate(MARK):
        for x, c in enumerate(row):
            if c == "#":
                s.dot(4 + x, 3 + y, WHITE)
    return s


def main():
    with open(os.path.join(output_dir(), "customize-help.bmp"), "wb") as f:
        f.write(bmp4(draw().pixels))


if __name__ == "__main__":
    main()
