#!/usr/bin/env python3
"""Draws the framework's glyph set as a 4-bit BMP strip of thirty-five 9x9 glyphs, the same
bytes on every run, so the file in res/ can be checked against its source:

  tools/glyph-images.py [OUTDIR]     OUTDIR defaults to res/ beside this tool

glyphs.bmp (bitmap 16129): black glyph pixels on magenta (255, 0, 255), the transparent colour.
Each glyph is written below as nine rows of nine cells, '#' for ink; the list is in id order.
"""
import os
import struct
import sys

SIZE = 9

GLYPHS = [
    # 0 small triangle pointing down
    ".........|.........|.........|..#####..|...###...|....#....|.........|.........|.........",
    # 1 small triangle pointing right
    ".........|.........|...#.....|...##....|...###...|...##....|...#.....|.........|.........",
    # 2 check mark
    ".........|.......#.|......##.|.#....###|.##.###..|.#####...|..###....|...#.....|.........",
    # 3 minimize: a thick bar at the bottom
    ".........|.........|.........|.........|.........|.........|.#######.|.#######.|.........",
    # 4 restore: two overlapping windows
    "..######.|..######.|..#....#.|######.#.|######.#.|#....###.|#....#...|#....#...|######...",
    # 5 close cross, full size
    ".........|.........|.##...##.|..##.##..|...###...|..##.##..|.##...##.|.........|.........",
    # 6 maximize: a window frame with a thick top
    "#########|#########|#.......#|#.......#|#.......#|#.......#|#.......#|#.......#|#########",
    # 7 small triangle pointing up
    ".........|.........|.........|....#....|...###...|..#####..|.........|.........|.........",
    # 8 two chevrons pointing down
    ".........|..#...#..|..##.##..|...###...|....#....|..#...#..|..##.##..|...###...|....#....",
    # 9 small triangle pointing left
    ".........|.........|.....#...|....##...|...###...|....##...|.....#...|.........|.........",
    # 10 close cross, small
    ".........|.........|..#...#..|...#.#...|....#....|...#.#...|..#...#..|.........|.........",
    # 11 two chevrons pointing right
    ".........|.........|.##..##..|..##..##.|...##..##|..##..##.|.##..##..|.........|.........",
    # 12 filled circle (bullet)
    ".........|.........|...###...|..#####..|..#####..|..#####..|...###...|.........|.........",
    # 13 wide triangle pointing down
    ".........|.........|.........|.#######.|..#####..|...###...|....#....|.........|.........",
    # 14 triangle pointing right
    ".........|...#.....|...##....|...###...|...####..|...###...|...##....|...#.....|.........",
    # 15 pin lying down (unpinned): the needle to the left
    ".........|...#.....|...######|...#....#|####....#|...######|...######|...#.....|.........",
    # 16 pin standing (pinned): the needle down
    "..#####..|..#..##..|..#..##..|..#..##..|..#..##..|.#######.|....#....|....#....|....#....",
    # 17 triangle pointing left
    ".........|.....#...|....##...|...###...|..####...|...###...|....##...|.....#...|.........",
    # 18 bar on the left, triangle pointing left
    ".........|.#....#..|.#...##..|.#..###..|.#.####..|.#..###..|.#...##..|.#....#..|.........",
    # 19 triangle pointing right, bar on the right
    ".........|..#....#.|..##...#.|..###..#.|..####.#.|..###..#.|..##...#.|..#....#.|.........",
    # 20 tall solid triangle pointing right
    "..#......|..##.....|..###....|..####...|..#####..|..####...|..###....|..##.....|..#......",
    # 21 tall solid triangle pointing left
    "......#..|.....##..|....###..|...####..|..#####..|...####..|....###..|.....##..|......#..",
    # 22 tall outlined triangle pointing right
    "..#......|..##.....|..#.#....|..#..#...|..#...#..|..#..#...|..#.#....|..##.....|..#......",
    # 23 tall outlined triangle pointing left
    "......#..|.....##..|....#.#..|...#..#..|..#...#..|...#..#..|....#.#..|.....##..|......#..",
    # 24 wide triangle pointing up
    ".........|.........|....#....|...###...|..#####..|.#######.|.........|.........|.........",
    # 25 triangle pointing left, bar on the right
    ".........|.....#.#.|....##.#.|...###.#.|..####.#.|...###.#.|....##.#.|.....#.#.|.........",
    # 26 bar on the left, triangle pointing right
    ".........|.#.#.....|.#.##....|.#.###...|.#.####..|.#.###...|.#.##....|.#.#.....|.........",
    # 27 large solid arrow pointing left
    ".........|....#....|...##....|..#######|.########|..#######|...##....|....#....|.........",
    # 28 large solid arrow pointing right
    ".........|....#....|....##...|#######..|########.|#######..|....##...|....#....|.........",
    # 29 a line above a small triangle pointing down
    ".........|.........|..#####..|.........|..#####..|...###...|....#....|.........|.........",
    # 30 a bar and a small triangle pointing right
    ".........|.........|..#.#....|..#.##...|..#.###..|..#.##...|..#.#....|.........|.........",
    # 31 two small triangles pointing right
    ".........|.........|.#...#...|.##..##..|.###.###.|.##..##..|.#...#...|.........|.........",
    # 32 two small triangles pointing down, stacked
    ".........|..#####..|...###...|....#....|.........|..#####..|...###...|....#....|.........",
    # 33 a double line above a triangle pointing down
    ".........|..#####..|.........|..#####..|.........|..#####..|...###...|....#....|.........",
    # 34 bold close cross
    ".........|.##...##.|.###.###.|..#####..|...###...|..#####..|.###.###.|.##...##.|.........",
]

# The sixteen colours of a 4-bit bitmap; the glyphs use black (0) and magenta (13).
PALETTE = [
    (0, 0, 0), (128, 0, 0), (0, 128, 0), (128, 128, 0), (0, 0, 128), (128, 0, 128), (0, 128, 128),
    (192, 192, 192), (128, 128, 128), (255, 0, 0), (0, 255, 0), (255, 255, 0), (0, 0, 255),
    (255, 0, 255), (0, 255, 255), (255, 255, 255),
]
INK, MASK = 0, 13


def rows_of(glyph):
    rows = glyph.split("|")
    assert len(rows) == SIZE and all(len(r) == SIZE for r in rows), glyph
    return rows


def write_bmp(path, pixels, width, height):
    """A bottom-up 4-bit BMP of palette indices."""
    stride = ((width * 4 + 31) // 32) * 4
    body = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytearray(stride)
        for x in range(width):
            shift = 4 if x % 2 == 0 else 0
            row[x // 2] |= pixels[y][x] << shift
        body += row
    palette = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in PALETTE)
    offset = 14 + 40 + len(palette)
    header = struct.pack("<2sIHHI", b"BM", offset + len(body), 0, 0, offset)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, len(body), 2835, 2835, 16, 0)
    with open(path, "wb") as out:
        out.write(header + info + palette + body)


def main():
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "res")
    assert len(GLYPHS) == 35
    width = SIZE * len(GLYPHS)
    pixels = [[MASK] * width for _ in range(SIZE)]
    for index, glyph in enumerate(GLYPHS):
        for y, row in enumerate(rows_of(glyph)):
            for x, cell in enumerate(row):
                if cell == "#":
                    pixels[y][index * SIZE + x] = INK
    write_bmp(os.path.join(out_dir, "glyphs.bmp"), pixels, width, SIZE)


if __name__ == "__main__":
    main()
