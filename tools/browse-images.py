#!/usr/bin/env python3
"""Draws the edit's browse-button images as BMP strips of 16x16 cells, the same bytes on every run,
so the files in res/ can be checked against their source:

  tools/browse-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

browse-buttons.bmp (bitmap 17049, 24 bits, for displays of 16 bits per pixel and more) and
browse-buttons-16.bmp (bitmap 17032, 16 colours, for the others): 0 browse (an open folder), used by
the file and folder buttons; 1 calculator.
Magenta (255, 0, 255) is the mask colour: whatever is magenta shows the button's face.
"""
import os
import struct

from bmpstrip import INK, Strip, output_dir

CELL = 16
MASK = (255, 0, 255)
WHITE = (255, 255, 255)
FOLDER = (246, 196, 82)
FOLDER_DARK = (214, 158, 46)
KEY = (206, 210, 216)
BODY = (150, 156, 166)
SCREEN = (170, 214, 170)
RED = (200, 60, 52)

# The 16 colours of the low-colour strip, in the order of its palette.
PALETTE = [(0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
           (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
           (255, 0, 255), (0, 255, 255), (255, 255, 255)]


def draw():
    s = Strip(2, CELL, CELL, MASK)
    # An open folder: its tab and back, and the front leaning forward over them.
    s.cell(0)
    s.box(1, 2, 6, 4, FOLDER_DARK)
    s.box(1, 4, 13, 13, FOLDER_DARK)
    for y in range(7, 14):
        shift = (y - 7) // 3
        s.fill(4 - shift, y, 15 - shift, y, FOLDER)
        s.dot(4 - shift, y, INK)
        s.dot(15 - shift, y, INK)
    s.fill(4, 7, 15, 7, INK)
    s.fill(2, 13, 13, 13, INK)
    # A calculator: a display and three rows of keys, the last key red.
    s.cell(1)
    s.box(2, 1, 13, 14, BODY)
    s.box(4, 3, 11, 5, SCREEN)
    for row in range(3):
        for col in range(3):
            x, y = 4 + 3 * col, 7 + 2 * row
            s.fill(x, y, x + 1, y, RED if (row, col) == (2, 2) else KEY)
    return s


def nearest(colour):
    # The outlines stay black rather than taking the dark blue that lies a little nearer.
    if colour == INK:
        return 0
    return min(range(16), key=lambda i: sum((a - b) ** 2 for a, b in zip(colour, PALETTE[i])))


def bmp4(rows):
    """A bottom-up 4-bit BMP with its file header and the palette above, rows padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = ((width + 1) // 2 + 3) & ~3
    body = b""
    for row in reversed(rows):
        indices = [nearest(c) for c in row] + [0]
        line = bytes((indices[x] << 4) | indices[x + 1] for x in range(0, width, 2))
        body += line + b"\0" * (stride - len(line))
    palette = b"".join(bytes((b, g, r, 0)) for (r, g, b) in PALETTE)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    offset = 14 + len(info) + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    return header + info + palette + body


def main():
    strip = draw()
    with open(os.path.join(output_dir(), "browse-buttons.bmp"), "wb") as f:
        f.write(strip.bmp())
    with open(os.path.join(output_dir(), "browse-buttons-16.bmp"), "wb") as f:
        f.write(bmp4(strip.pixels))


if __name__ == "__main__":
    main()
