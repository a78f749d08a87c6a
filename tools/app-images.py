#!/usr/bin/env python3
"""Draws the program's own images, the same bytes on every run, so the files in res/ can be checked
against their source:

  tools/app-images.py [OUTDIR [SHEET.png]]     OUTDIR defaults to res/ beside this tool

Toolbar strips, 24-bit, one 16 x 16 picture per button that is not a separator, in the order of the
bar's buttons (a box on a bar keeps a picture of its own, which customisation shows):
  app-standard.bmp (128, hot 205)  Open Results, Save Results, Load Search Parameters,
                                   Save Search Parameters, Schedule search, Settings, Help, About
  app-file.bmp     (239, hot 246)  Open Results, Save Results, Select All, Invert Selection,
                                   Copy Files, Copy Path, Move To, Delete Files, Rename File
  app-result.bmp   (241, hot 247)  Open Results, Save Results, Select All, Invert Selection,
                                   Unique Results, Delete Items From List, Find In Result List,
                                   the find box
  app-search.bmp   (230, hot 234)  the file-mask box, Start, Stop, Advanced Search Options
A command has the same picture on every bar, and a hovered button shows the same picture as a
resting one. The background is the classic button grey (192, 192, 192), which the image strips
map to the look's button face and draw transparently; the pictures themselves avoid the other
three classic greys (black, 128 grey and white), which the strips would re-colour too.
  app-ip-add.bmp    (244)  16 x 16, a green plus on the same grey
  app-ip-delete.bmp (245)  16 x 16, a red minus on the same grey
  app-about.bmp     (228)  the about box's banner: the program's picture and its name on white
  app.ico           (128)  the program's icon at 16, 32 and 48 pixels, 32-bit with alpha: a
                           magnifier over a folder holding a small network
With SHEET.png, a contact sheet of every picture enlarged is written there too, for looking.
"""
import math
import os
import struct
import sys
import zlib

from bmpstrip import INK, Strip, bmp24

CELL = 16
GREY = (192, 192, 192)
PAPER = (250, 251, 253)
LINE = (150, 156, 166)
STEEL = (118, 126, 140)
BLUE = (52, 120, 210)
SKY = (168, 208, 244)
SELECT = (72, 140, 226)
FOLDER = (250, 200, 84)
FOLDER_DARK = (212, 154, 42)
FOLDER_LIGHT = (253, 226, 150)
GREEN = (46, 168, 72)
GREEN_DARK = (24, 110, 44)
RED = (222, 56, 48)
RED_DARK = (150, 30, 26)
TEAL = (20, 150, 140)
WOOD = (170, 116, 66)


# ---- Small helpers over a strip's current cell ----


def mask_of(inside, samples=4):
    """The cells whose area is at least half inside the shape, which takes cell coordinates."""
    step = 1.0 / samples
    grid = []
    for y in range(CELL):
        row = []
        for x in range(CELL):
            hits = 0
            for sy in range(samples):
                for sx in range(samples):
                    hits += inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step)
            row.append(hits * 2 >= samples * samples)
        grid.append(row)
    return grid


def shape(s, inside, body, edge=INK):
    """Fills a shape given as a test of a point, its outermost cells in the edge colour."""
    grid = mask_of(inside)
    for y in range(CELL):
        for x in range(CELL):
            if not grid[y][x]:
                continue
            outer = any(
                not (0 <= x + dx < CELL and 0 <= y + dy < CELL and grid[y + dy][x + dx])
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1)))
            s.dot(x, y, edge if outer and edge is not None else body)


def polygon(points):
    """A test of a point against a polygon, by crossings."""

    def inside(x, y):
        crossings = False
        for (x0, y0), (x1, y1) in zip(points, points[1:] + points[:1]):
            if (y0 > y) != (y1 > y) and x < x0 + (y - y0) * (x1 - x0) / (y1 - y0):
                crossings = not crossings
        return crossings

    return inside


def segment_distance(px, py, x0, y0, x1, y1):
    dx, dy = x1 - x0, y1 - y0
    t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / (dx * dx + dy * dy or 1)))
    return math.hypot(px - x0 - t * dx, py - y0 - t * dy)


def page(s, left, top, right, bottom):
    """A sheet with a folded top-right corner and lines of text."""
    s.box(left, top, right, bottom, PAPER)
    for i in range(3):
        s.dot(right - i, top, GREY)
    s.fill(right - 1, top + 1, right, top + 1, GREY)
    s.dot(right, top + 2, GREY)
    s.line(right - 3, top, right - 3, top + 3, INK)
    s.line(right - 3, top + 3, right, top + 3, INK)
    s.line(right - 2, top + 1, right, top + 3, INK)
    for y in range(top + 5, bottom - 1, 2):
        s.fill(left + 2, y, right - 2, y, LINE)


def sheet_rows(s, rows):
    """A list: a sheet with rows, each row either a plain line or a selected bar."""
    s.box(1, 1, 14, 14, PAPER)
    for i, selected in enumerate(rows):
        y = 3 + i * 3
        if selected:
            s.fill(2, y, 13, y + 1, SELECT)
        else:
            s.fill(3, y, 12, y, LINE)
            s.fill(3, y + 1, 8, y + 1, LINE)


def folder(s, left, top, right, bottom, body=FOLDER):
    s.box(left, top, left + 5, top + 2, FOLDER_DARK)
    s.box(left, top + 2, right, bottom, body)
    s.fill(left + 1, top + 3, right - 1, top + 3, FOLDER_LIGHT)


def magnifier(s, cx, cy, radius, handle):
    s.ring(cx, cy, radius, INK, SKY)
    s.dot(cx - 1, cy - 1, PAPER)
    s.dot(cx - 2, cy - 1, PAPER)
    s.dot(cx - 1, cy - 2, PAPER)
    start = round(radius * 0.7) + 1
    for i in range(handle):
        s.fill(cx + start + i, cy + start + i, cx + start + i + 1, cy + start + i + 1, INK)


def red_cross(s, left, top, size):
    def inside(x, y):
        return (left <= x <= left + size and top <= y <= top + size and
                min(abs((x - left) - (y - top)), abs((x - left) + (y - top) - size)) < 1.6)

    shape(s, inside, RED, RED_DARK)


def badge(s, colour, marks):
    """A round badge with a white sign drawn as rectangles (left, top, right, bottom)."""
    s.disc(8, 8, 7.6, colour, INK)
    for (left, top, right, bottom) in marks:
        s.fill(left, top, right, bottom, PAPER)


# ---- The pictures, one command each ----


def open_results(s):
    folder(s, 0, 2, 13, 13, FOLDER_DARK)
    s.fill(1, 5, 12, 12, FOLDER_DARK)
    body = polygon([(3.5, 7), (15.9, 7), (13.4, 14), (0.5, 14)])
    shape(s, body, FOLDER, INK)


def floppy(s, left, top, size):
    right, bottom = left + size - 1, top + size - 1
    s.box(left, top, right, bottom, BLUE)
    s.dot(right, top, GREY)
    shutter = left + size // 4
    s.box(shutter, top, right - size // 4, top + size * 3 // 8, PAPER if size < 10 else SKY)
    if size >= 10:
        s.fill(right - size // 4 - 3, top + 1, right - size // 4 - 2, top + size * 3 // 8 - 1, INK)
        s.box(left + 2, bottom - size * 3 // 8, right - 2, bottom, PAPER)
        s.fill(left + 4, bottom - size * 3 // 8 + 2, right - 4, bottom - size * 3 // 8 + 2, LINE)


def save_results(s):
    floppy(s, 1, 1, 14)


def parameter_sheet(s):
    s.box(1, 0, 11, 15, PAPER)
    for y in (3, 7, 11):
        s.frame(3, y - 1, 5, y + 1, BLUE)
        s.fill(7, y, 9, y, LINE)
    s.dot(4, 2, BLUE)
    s.dot(4, 6, BLUE)


def load_parameters(s):
    parameter_sheet(s)
    arrow = polygon([(11.5, 5), (14.5, 5), (14.5, 10), (16, 10), (13, 15.9), (10, 10), (11.5, 10)])
    shape(s, arrow, GREEN, GREEN_DARK)


def save_parameters(s):
    parameter_sheet(s)
    floppy(s, 7, 7, 9)


def schedule(s):
    s.disc(8, 8, 7.6, BLUE, INK)
    s.disc(8, 8, 5.8, PAPER, PAPER)
    for (x, y) in ((7, 2), (8, 2), (7, 13), (8, 13), (2, 7), (2, 8), (13, 7), (13, 8)):
        s.dot(x, y, LINE)
    s.fill(7, 4, 8, 8, INK)
    s.fill(7, 7, 11, 8, INK)
    s.dot(8, 8, RED)


def settings(s):
    def inside(x, y):
        dx, dy = x - 8, y - 8
        r = math.hypot(dx, dy)
        tooth = math.cos(8 * math.atan2(dy, dx)) > -0.2
        return 2.4 < r and (r < 5.4 or (r < 7.7 and tooth))

    shape(s, inside, LINE, INK)
    s.ring(8, 8, 2, INK)


def help_(s):
    # A question mark: its hook, its stem and its dot.
    hook = [(x, y, x + 1, y) for (x, y) in [(5, 4), (6, 3), (7, 3), (8, 3), (9, 4), (9, 5), (8, 6), (7, 7), (7, 8)]]
    badge(s, BLUE, hook + [(5, 4, 6, 5), (9, 4, 10, 6), (7, 11, 8, 12)])


def about(s):
    # An "i": its dot, its stem with a serif and its foot.
    badge(s, TEAL, [(7, 3, 8, 4), (7, 6, 8, 11), (6, 6, 6, 6), (6, 12, 9, 12)])


def select_all(s):
    sheet_rows(s, [True, True, True, True])


def invert_selection(s):
    sheet_rows(s, [True, False, True, False])


def copy_files(s):
    page(s, 0, 0, 9, 11)
    page(s, 5, 4, 15, 15)


def copy_path(s):
    s.box(1, 2, 14, 15, WOOD)
    s.box(3, 4, 12, 14, PAPER)
    s.box(5, 1, 10, 3, LINE, STEEL)
    for x in (4, 7, 10):
        s.line(x + 2, 6, x, 12, BLUE)


def move_to(s):
    folder(s, 4, 2, 15, 13)
    arrow = polygon([(0, 7), (5, 7), (5, 4.5), (10, 9), (5, 13.5), (5, 11), (0, 11)])
    shape(s, arrow, GREEN, GREEN_DARK)


def delete_files(s):
    page(s, 1, 0, 11, 14)
    red_cross(s, 6.5, 6.5, 9)


def rename_file(s):
    page(s, 1, 0, 11, 15)

    def body(x, y):
        return segment_distance(x, y, 14.5, 2.5, 6.5, 10.5) < 1.9

    shape(s, body, FOLDER, INK)
    s.fill(4, 12, 5, 13, INK)
    s.dot(5, 11, WOOD)
    s.dot(6, 12, WOOD)
    s.dot(6, 11, WOOD)
    s.fill(13, 1, 14, 2, RED)


def unique_results(s):
    funnel = polygon([(0.5, 1.5), (15.5, 1.5), (10, 8), (10, 15), (6, 12.5), (6, 8)])
    shape(s, funnel, SKY, INK)
    s.fill(2, 3, 13, 3, BLUE)


def delete_items(s):
    sheet_rows(s, [False, True, False, False])
    s.disc(11.5, 11.5, 4.4, RED, RED_DARK)
    s.fill(9, 11, 14, 12, PAPER)


def find_in_list(s):
    sheet_rows(s, [False, False, False, False])
    magnifier(s, 6, 6, 4, 5)


def text_box(s):
    s.box(0, 3, 15, 12, PAPER, STEEL)
    s.fill(1, 4, 14, 4, LINE)


def find_box(s):
    text_box(s)
    s.fill(2, 6, 2, 9, INK)
    s.ring(10, 7, 2, INK)
    s.fill(12, 9, 13, 10, INK)


def file_mask_box(s):
    text_box(s)
    for (x0, y0, x1, y1) in ((4, 5, 4, 10), (2, 6, 6, 9), (2, 9, 6, 6)):
        s.line(x0, y0, x1, y1, BLUE)
    s.fill(8, 9, 9, 10, INK)
    s.fill(11, 6, 13, 6, INK)
    s.fill(11, 8, 13, 8, INK)
    s.fill(11, 10, 13, 10, INK)


def start(s):
    shape(s, polygon([(3, 1), (14.5, 8), (3, 15)]), GREEN, GREEN_DARK)


def stop(s):
    s.box(2, 2, 13, 13, RED, RED_DARK)
    for (x, y) in ((2, 2), (13, 2), (2, 13), (13, 13)):
        s.dot(x, y, GREY)


def advanced_options(s):
    for i, knob in enumerate((10, 4, 8)):
        y = 2 + i * 5
        s.fill(1, y + 1, 14, y + 1, STEEL)
        s.box(knob - 1, y - 1, knob + 1, y + 3, SKY, BLUE)


def plus(s):
    def inside(x, y):
        return (abs(x - 8) < 2 and abs(y - 8) < 6.5) or (abs(y - 8) < 2 and abs(x - 8) < 6.5)

    shape(s, inside, GREEN, GREEN_DARK)


def minus(s):
    shape(s, lambda x, y: abs(y - 8) < 2 and abs(x - 8) < 6.5, RED, RED_DARK)


STANDARD = [open_results, save_results, load_parameters, save_parameters, schedule, settings, help_, about]
FILE = [open_results, save_results, select_all, invert_selection, copy_files, copy_path, move_to, delete_files,
        rename_file]
RESULT = [open_results, save_results, select_all, invert_selection, unique_results, delete_items, find_in_list,
          find_box]
SEARCH = [file_mask_box, start, stop, advanced_options]

STRIPS = [("app-standard.bmp", STANDARD), ("app-file.bmp", FILE), ("app-result.bmp", RESULT),
          ("app-search.bmp", SEARCH), ("app-ip-add.bmp", [plus]), ("app-ip-delete.bmp", [minus])]


def strip(pictures):
    s = Strip(len(pictures), CELL, CELL, GREY)
    for index, draw in enumerate(pictures):
        draw(s.cell(index))
    return s


# ---- Pictures with soft edges: the icon and the banner, drawn with coverage ----


class Canvas:
    """Straight-alpha RGBA pixels; each shape is painted over what is there with its coverage."""

    def __init__(self, width, height, background=None):
        self.width, self.height = width, height
        self.pixels = [[background + (1.0,) if background else (0, 0, 0, 0.0)] * width for _ in range(height)]

    def paint(self, inside, colour, box=None, samples=4):
        left, top, right, bottom = box or (0, 0, self.width, self.height)
        left, top = max(0, int(left)), max(0, int(top))
        right, bottom = min(self.width, int(math.ceil(right)) + 1), min(self.height, int(math.ceil(bottom)) + 1)
        step = 1.0 / samples
        for y in range(top, bottom):
            for x in range(left, right):
                hits = sum(
                    inside(x + (sx + 0.5) * step, y + (sy + 0.5) * step) for sy in range(samples)
                    for sx in range(samples))
                if hits:
                    self.blend(x, y, colour, hits / (samples * samples))

    def blend(self, x, y, colour, cover):
        r, g, b, a = self.pixels[y][x]
        out = cover + a * (1 - cover)
        if out <= 0:
            return
        mix = [(c * cover + p * a * (1 - cover)) / out for c, p in zip(colour, (r, g, b))]
        self.pixels[y][x] = (mix[0], mix[1], mix[2], out)

    def rgba(self):
        return [[(round(r), round(g), round(b), round(a * 255)) for (r, g, b, a) in row] for row in self.pixels]


def rounded_rect(left, top, right, bottom, radius):
    def inside(x, y):
        cx = min(max(x, left + radius), right - radius)
        cy = min(max(y, top + radius), bottom - radius)
        return left <= x <= right and top <= y <= bottom and math.hypot(x - cx, y - cy) <= radius

    return inside


def circle(cx, cy, radius):
    return lambda x, y: math.hypot(x - cx, y - cy) <= radius


def capsule(x0, y0, x1, y1, radius):
    return lambda x, y: segment_distance(x, y, x0, y0, x1, y1) <= radius


def program_picture(c, scale, left=0.0, top=0.0):
    """The program's picture on a 48-unit square: a folder whose front carries three linked
    computers, and a magnifier over its top right corner."""

    def at(shape_of, *values):
        numbers = [v * scale for v in values]
        numbers[0] += left
        numbers[1] += top
        if len(numbers) >= 4 and shape_of is not circle:
            numbers[2] += left
            numbers[3] += top
        return shape_of(*numbers)

    outline = max(1.0, scale * 1.6) / scale
    # The folder: its tab and back, then its front a shade lighter.
    for grow, colour in ((outline, INK), (0, FOLDER_DARK)):
        c.paint(at(rounded_rect, 3 - grow, 8 - grow, 22 + grow, 18 + grow, 3 + grow), colour)
        c.paint(at(rounded_rect, 3 - grow, 12 - grow, 40 + grow, 44 + grow, 3.5 + grow), colour)
    c.paint(at(rounded_rect, 3, 18, 40, 44, 3.5), FOLDER)
    c.paint(at(rounded_rect, 3, 18, 40, 21, 1.5), FOLDER_LIGHT)
    # The network on the folder's front: a line joining three nodes.
    width = max(0.45, 1.3 * scale) / scale
    for (x0, y0, x1, y1) in ((10, 37, 21, 28), (21, 28, 31, 37), (10, 37, 31, 37)):
        c.paint(at(capsule, x0, y0, x1, y1, width), BLUE)
    # Where a dot is a few pixels, an outlined node would be all outline: small nodes are plain.
    small = scale < 0.5
    for (x, y) in ((10, 37), (21, 28), (31, 37)):
        if small:
            c.paint(at(circle, x, y, 3.9), BLUE)
        else:
            c.paint(at(circle, x, y, 3.6), INK)
            c.paint(at(circle, x, y, 3.6 - outline), SKY)
    # The magnifier: a thick handle, a dark rim and light glass with a glint.
    c.paint(at(capsule, 36, 22, 45, 31, 3.4), INK)
    c.paint(at(capsule, 37, 23, 44.5, 30.5, 3.4 - outline), STEEL)
    c.paint(at(circle, 30, 16, 12), INK)
    c.paint(at(circle, 30, 16, 12 - outline), BLUE)
    c.paint(at(circle, 30, 16, 9), (222, 238, 252))
    c.paint(at(circle, 26, 12, 3), (255, 255, 255))


def icon_image(size):
    c = Canvas(size, size)
    program_picture(c, size / 48.0)
    return c.rgba()


# Letters of the name as strokes on a grid where the x-height is 1 and the cap height 1.42:
# segments (x0, y0, x1, y1) and arcs (cx, cy, rx, ry, from degrees, to degrees), y growing down
# from the base line.
LETTERS = {
    "O": (0.98, [], [(0.47, -0.71, 0.47, 0.71, 0, 360)]),
    "r": (0.56, [(0.05, -1, 0.05, 0)], [(0.45, -0.55, 0.4, 0.45, 180, 285)]),
    "v": (0.8, [(0.0, -1, 0.38, 0), (0.76, -1, 0.38, 0)], []),
    "a": (0.78, [(0.72, -1, 0.72, 0)], [(0.36, -0.5, 0.36, 0.5, 0, 360)]),
    "n": (0.76, [(0.05, -1, 0.05, 0), (0.7, -0.55, 0.7, 0)], [(0.375, -0.55, 0.325, 0.45, 180, 360)]),
    "e": (0.78, [(0.02, -0.52, 0.72, -0.52)], [(0.37, -0.5, 0.36, 0.5, 45, 360)]),
}


def arc_distance(x, y, cx, cy, rx, ry, start, end):
    """Roughly the distance from a point to an elliptic arc: sampled along the arc."""
    best = 1e9
    steps = 72
    for i in range(steps + 1):
        t = math.radians(start + (end - start) * i / steps)
        best = min(best, math.hypot(x - cx - rx * math.cos(t), y - cy - ry * math.sin(t)))
    return best


def write_word(c, text, left, base, height, stroke, colour):
    """Draws the word with its x-height in pixels; returns the right edge."""
    x = left
    for ch in text:
        advance, segments, arcs = LETTERS[ch]
        ox = x

        def inside(px, py, segments=segments, arcs=arcs, ox=ox):
            u, v = (px - ox) / height, (py - base) / height
            limit = stroke / 2 / height
            return any(segment_distance(u, v, *s) <= limit for s in segments) or any(
                arc_distance(u, v, *a) <= limit for a in arcs)

        c.paint(inside, colour, (ox - stroke, base - 1.6 * height, ox + advance * height + stroke, base + stroke),
                samples=3)
        x += advance * height + stroke * 0.9
    return x


ABOUT_SIZE = (376, 76)


def about_banner():
    width, height = ABOUT_SIZE
    c = Canvas(width, height, (255, 255, 255))
    program_picture(c, 1.25, 12, 8)
    right = write_word(c, "Orvane", 90, 56, 30, 6.5, (28, 60, 120))
    # An accent under the name, in the picture's blue fading to white.
    for x in range(90, width - 12):
        fade = max(0.0, 1 - (x - 90) / (width - 102))
        c.blend(x, 66, BLUE, fade)
        c.blend(x, 67, BLUE, fade)
    assert right < width
    return [[(r, g, b) for (r, g, b, _) in row] for row in c.rgba()]


# ---- Files ----


def icon_dib(pixels):
    """One 32-bit image of an icon file with its AND mask, bottom-up."""
    size = len(pixels)
    header = struct.pack("<IiiHHIIiiII", 40, size, size * 2, 1, 32, 0, 0, 0, 0, 0, 0)
    colour = b"".join(struct.pack("<BBBB", b, g, r, a) for row in reversed(pixels) for (r, g, b, a) in row)
    stride = ((size + 31) // 32) * 4
    mask = bytearray()
    for row in reversed(pixels):
        bits = bytearray(stride)
        for x, (_, _, _, a) in enumerate(row):
            if a == 0:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    return header + colour + mask


def icon_file(images):
    offset = 6 + 16 * len(images)
    directory, bodies = b"", b""
    for size, dib in images:
        directory += struct.pack("<BBBBHHII", size % 256, size % 256, 0, 0, 1, 32, len(dib), offset + len(bodies))
        bodies += dib
    return struct.pack("<HHH", 0, 1, len(images)) + directory + bodies


def png(rows):
    """An RGB PNG of rows of (r, g, b)."""
    raw = b"".join(b"\0" + bytes(v for p in row for v in p) for row in rows)

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    head = struct.pack(">IIBBBBB", len(rows[0]), len(rows), 8, 2, 0, 0, 0)
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", head) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")


def contact_sheet(strips, icons, banner):
    """Every picture enlarged six times on a light button face, each strip on its own row, then
    the icons at their size and doubled, then the banner."""
    face, zoom, gap = (236, 233, 226), 6, 8
    blocks = [[[face if p == GREY else p for p in row] for row in s.pixels] for s in strips]
    blocks += [[[face if a == 0 else tuple(round(v * a / 255 + f * (1 - a / 255)) for v, f in zip((r, g, b), face))
                 for (r, g, b, a) in row] for row in icon] for icon in icons]
    width = max(max(len(b[0]) * zoom for b in blocks), len(banner[0]) * 2) + 2 * gap
    rows = []
    for block in blocks:
        rows += [[face] * width for _ in range(gap)]
        for line in block:
            wide = [p for p in line for _ in range(zoom)]
            rows += [[face] * gap + wide + [face] * (width - gap - len(wide))] * zoom
    rows += [[face] * width for _ in range(gap)]
    for line in banner:
        wide = [p for p in line for _ in range(2)]
        rows += [[face] * gap + wide + [face] * (width - gap - len(wide))] * 2
    rows += [[face] * width for _ in range(gap)]
    return png(rows)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out_dir = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res")
    strips = []
    for name, pictures in STRIPS:
        s = strip(pictures)
        strips.append(s)
        with open(os.path.join(out_dir, name), "wb") as f:
            f.write(s.bmp())
    icons = [icon_image(size) for size in (16, 32, 48)]
    with open(os.path.join(out_dir, "app.ico"), "wb") as f:
        f.write(icon_file([(len(i), icon_dib(i)) for i in icons]))
    banner = about_banner()
    with open(os.path.join(out_dir, "app-about.bmp"), "wb") as f:
        f.write(bmp24(banner))
    if len(sys.argv) > 2:
        with open(sys.argv[2], "wb") as f:
            f.write(contact_sheet(strips, icons, banner))


if __name__ == "__main__":
    main()
