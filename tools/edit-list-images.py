#!/usr/bin/env python3
"""Draws the edit list's caption buttons as BMP files of one 16x16 image each, the same bytes on every
run, so the files in res/ can be checked against their source:

  tools/edit-list-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

For displays of 16 bits per pixel and more, 24 bits: edit-list-new.bmp (bitmap 17053),
edit-list-delete.bmp (17054), edit-list-up.bmp (17055), edit-list-down.bmp (17057); for the others,
16 colours: edit-list-new-16.bmp (16929), edit-list-delete-16.bmp (16930), edit-list-up-16.bmp (16931),
edit-list-down-16.bmp (16932).
The background is the classic button grey (192, 192, 192), which the images take for the button's
face.
"""
import importlib
import os

from bmpstrip import INK, Strip, output_dir

bmp4 = importlib.import_module("browse-images").bmp4

CELL = 16
GREY = (192, 192, 192)
WHITE = (255, 255, 255)
SPARK = (246, 196, 82)
RED = (200, 60, 52)
BLUE = (20, 40, 210)


def new_item(s):
    """A blank line of text, a sheet with its corner folded, and a spark that makes it new."""
    s.box(3, 2, 12, 14, WHITE)
    s.fill(10, 2, 12, 4, GREY)
    s.line(9, 2, 12, 5, INK)
    s.fill(9, 2, 9, 5, INK)
    s.fill(9, 5, 12, 5, INK)
    for y in (8, 10, 12):
        s.fill(5, y, 10, y, (150, 156, 166))
    s.fill(1, 1, 5, 1, SPARK)
    s.fill(3, 0, 3, 3, SPARK)
    s.dot(3, 1, INK)


def delete_item(s):
    """A red cross, two dots thick."""
    for i in range(9):
        for dx in (0, 1):
            s.dot(3 + i + dx, 3 + i, RED)
            s.dot(12 - i - dx, 3 + i, RED)


def arrow(s, up):
    """A solid arrow, a head 9 dots wide over a stem 3 dots wide, outlined, pointing up or down."""
    shape = set()
    for i in range(5):
        shape.update((x, 3 + i) for x in range(8 - i, 9 + i))
    for y in range(8, 13):
        shape.update((x, y) for x in range(7, 10))
    if not up:
        shape = {(x, 15 - y) for (x, y) in shape}
    for x, y in shape:
        inside = all(n in shape for n in ((x - 1, y), (x + 1, y), (x, y - 1), (x, y + 1)))
        s.dot(x, y, BLUE if inside else INK)


IMAGES = [
    ("edit-list-new", new_item),
    ("edit-list-delete", delete_item),
    ("edit-list-up", lambda s: arrow(s, True)),
    ("edit-list-down", lambda s: arrow(s, False)),
]


def main():
    for name, draw in IMAGES:
        s = Strip(1, CELL, CELL, GREY)
        draw(s)
        with open(os.path.join(output_dir(), name + ".bmp"), "wb") as f:
            f.write(s.bmp())
        with open(os.path.join(output_dir(), name + "-16.bmp"), "wb") as f:
            f.write(bmp4(s.pixels))


if __name__ == "__main__":
    main()
