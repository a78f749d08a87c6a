#!/usr/bin/env python3
"""Draws the search area tree's images as 24-bit BMP strips of 16x16 cells, the same bytes on
every run, so the files in res/ can be checked against their source:

  tools/tree-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

tree-nodes.bmp (bitmap 133): 0 blank, 1 network, 2 domain or workgroup, 3 computer, 4 open
folder, 5 closed folder, 6 shared folder, 7 drive, 8 file.
tree-states.bmp (bitmap 134): 0 no box, 1 unchecked, 2 checked, 3 partly checked.
Magenta (255, 0, 255) is the mask colour: whatever is magenta shows the background.
"""
import os

from bmpstrip import INK, Strip, output_dir

CELL = 16
MASK = (255, 0, 255)
WHITE = (255, 255, 255)
PAPER = (236, 240, 245)
BLUE = (66, 133, 214)
SKY = (150, 196, 240)
GREEN = (76, 160, 96)
GREY = (150, 156, 166)
LIGHT_GREY = (206, 210, 216)
FOLDER = (246, 196, 82)
FOLDER_DARK = (214, 158, 46)
FOLDER_LIGHT = (252, 222, 140)


def computer(s, x, y):
    """A monitor of 9x7 with its foot, its top-left corner at x, y."""
    s.box(x, y, x + 8, y + 6, SKY)
    s.fill(x + 2, y + 2, x + 4, y + 2, WHITE)
    s.fill(x + 3, y + 7, x + 5, y + 7, INK)
    s.fill(x + 1, y + 8, x + 7, y + 8, INK)


def folder(s, top, body, edge=INK):
    s.box(1, top, 6, top + 2, FOLDER_DARK, edge)
    s.box(1, top + 2, 14, 13, body, edge)
    s.fill(2, top + 3, 13, top + 3, FOLDER_LIGHT)


def draw_nodes():
    s = Strip(9, CELL, CELL, MASK)
    # 1: the network, a globe with its meridian and equator.
    s.cell(1).disc(8, 8, 7, BLUE)
    s.fill(2, 8, 13, 8, SKY)
    s.fill(8, 2, 8, 13, SKY)
    s.fill(5, 4, 6, 6, GREEN)
    s.fill(10, 10, 12, 11, GREEN)
    # 2: a domain or workgroup, two computers side by side on one cable.
    s.cell(2)
    computer(s, 0, 1)
    s.box(7, 5, 15, 11, SKY)
    s.fill(9, 7, 11, 7, WHITE)
    s.fill(10, 12, 12, 12, INK)
    s.fill(1, 14, 14, 14, INK)
    s.fill(4, 10, 4, 14, INK)
    s.fill(11, 12, 11, 14, INK)
    # 3: a computer, a monitor on a stand.
    s.cell(3).box(1, 1, 14, 10, SKY)
    s.fill(3, 3, 7, 3, WHITE)
    s.fill(3, 4, 5, 4, WHITE)
    s.fill(6, 11, 9, 12, INK)
    s.box(3, 13, 12, 14, LIGHT_GREY)
    # 4: an open folder, its front flap tilted down.
    s.cell(4)
    folder(s, 2, FOLDER_DARK)
    for i, y in enumerate(range(7, 14)):
        left, right = 4 - i // 2, 15 - i // 2
        s.fill(left, y, right, y, FOLDER)
        s.dot(left, y, INK)
        s.dot(right, y, INK)
    s.fill(4, 7, 15, 7, INK)
    s.fill(1, 13, 12, 13, INK)
    # 5: a closed folder.
    s.cell(5)
    folder(s, 2, FOLDER)
    # 6: a shared folder, on a cable.
    s.cell(6)
    folder(s, 1, FOLDER)
    s.fill(0, 15, 15, 15, INK)
    s.fill(7, 14, 8, 14, INK)
    # 7: a drive, a grey box with its light.
    s.cell(7).box(0, 5, 15, 11, LIGHT_GREY)
    s.fill(1, 9, 14, 10, GREY)
    s.fill(12, 7, 13, 7, GREEN)
    # 8: a file, a sheet with a folded corner and lines of text.
    s.cell(8).box(3, 1, 12, 14, PAPER)
    s.fill(10, 1, 12, 3, MASK)
    s.fill(10, 1, 10, 3, INK)
    s.fill(10, 3, 12, 3, INK)
    s.dot(11, 2, INK)
    for y in (5, 7, 9, 11):
        s.fill(5, y, 10, y, GREY)
    return s


def draw_states():
    s = Strip(4, CELL, CELL, MASK)
    for index in (1, 2, 3):
        s.cell(index).box(2, 2, 14, 14, WHITE)
    # 2: checked, a tick.
    s.cell(2)
    for x, y in ((4, 8), (5, 9), (6, 10), (7, 9), (8, 8), (9, 7), (10, 6), (11, 5), (12, 4)):
        s.fill(x, y, x, y + 1, INK)
    # 3: partly checked, a filled square.
    s.cell(3).fill(5, 5, 11, 11, BLUE)
    return s


def main():
    for name, strip in (("tree-nodes.bmp", draw_nodes()), ("tree-states.bmp", draw_states())):
        with open(os.path.join(output_dir(), name), "wb") as f:
            f.write(strip.bmp())


if __name__ == "__main__":
    main()
