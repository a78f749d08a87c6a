#!/usr/bin/env python3
"""Draws the calendar bar's title buttons as a 24-bit BMP strip of 10x10 cells, the same bytes on
every run, so the file in res/ can be checked against its source:

  tools/calendar-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

calendar-buttons.bmp (bitmap and toolbar 17014): 0 previous year, 1 previous month, 2 next month,
3 next year, 4 today.
The background is the classic button grey (192, 192, 192), which the image strips map to the
system's button face and draw transparently.
"""
import os

from bmpstrip import INK, Strip, output_dir

CELL = 10
GREY = (192, 192, 192)
RED = (200, 60, 52)
WHITE = (255, 255, 255)


def arrow(s, tip, pointing_left):
    """A solid triangle 4 dots deep and 7 high, its tip at column tip."""
    for i in range(4):
        x = tip + i if pointing_left else tip - i
        s.fill(x, 4 - i, x, 4 + i, INK)


def draw():
    s = Strip(5, CELL, CELL, GREY)
    arrow(s.cell(0), 1, True)
    arrow(s, 5, True)
    arrow(s.cell(1), 3, True)
    arrow(s.cell(2), 6, False)
    arrow(s.cell(3), 4, False)
    arrow(s, 8, False)
    # A calendar page with its red binding.
    s.cell(4).box(1, 1, 8, 8, WHITE)
    s.fill(1, 1, 8, 2, RED)
    s.frame(1, 1, 8, 8, INK)
    s.fill(3, 4, 6, 6, RED)
    return s


def main():
    with open(os.path.join(output_dir(), "calendar-buttons.bmp"), "wb") as f:
        f.write(draw().bmp())


if __name__ == "__main__":
    main()
