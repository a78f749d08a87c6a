"""What the image tools share: a strip of equal cells drawn dot by dot, and its bytes as a bottom-up
24-bit BMP, the same bytes on every run so that the files in res/ can be checked against their
source."""
import os
import struct
import sys

INK = (52, 58, 70)


def bmp24(rows):
    """A bottom-up 24-bit BMP with its file header, from rows of (r, g, b); rows padded to four bytes."""
    height, width = len(rows), len(rows[0])
    stride = (width * 3 + 3) & ~3
    body = b""
    for row in reversed(rows):
        line = b"".join(bytes((b, g, r)) for (r, g, b) in row)
        body += line + b"\0" * (stride - len(line))
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 24, 0, len(body), 2835, 2835, 0, 0)
    header = struct.pack("<2sIHHI", b"BM", 14 + len(info) + len(body), 0, 0, 14 + len(info))
    return header + info + body


def output_dir():
    """The folder named on the command line, else res/ beside the tools."""
    here = os.path.dirname(os.path.abspath(__file__))
    return sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "res")


class Strip:
    """Cells of width x height side by side on a background; drawing goes to the chosen cell and is
    clipped to it."""

    def __init__(self, cells, width, height, background):
        self.width, self.height = width, height
        self.pixels = [[background] * (cells * width) for _ in range(height)]
        self.origin = 0

    def cell(self, index):
        self.origin = index * self.width
        return self

    def dot(self, x, y, colour):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y][self.origin + x] = colour

    def fill(self, left, top, right, bottom, colour):
        """Fills the rectangle, both corners included."""
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                self.dot(x, y, colour)

    def frame(self, left, top, right, bottom, colour):
        self.fill(left, top, right, top, colour)
        self.fill(left, bottom, right, bottom, colour)
        self.fill(left, top, left, bottom, colour)
        self.fill(right, top, right, bottom, colour)

    def box(self, left, top, right, bottom, inside, edge=INK):
        self.fill(left, top, right, bottom, inside)
        self.frame(left, top, right, bottom, edge)

    def line(self, x0, y0, x1, y1, colour):
        steps = max(abs(x1 - x0), abs(y1 - y0), 1)
        for i in range(steps + 1):
            self.dot(round(x0 + (x1 - x0) * i / steps), round(y0 + (y1 - y0) * i / steps), colour)

    def ring(self, cx, cy, radius, colour, inside=None):
        """A circle one dot wide around the centre dot, filled when inside is given."""
        for y in range(cy - radius - 1, cy + radius + 2):
            for x in range(cx - radius - 1, cx + radius + 2):
                d = ((x - cx) ** 2 + (y - cy) ** 2) ** 0.5
                if inside is not None and d < radius - 0.5:
                    self.dot(x, y, inside)
                elif radius - 0.5 <= d < radius + 0.5:
                    self.dot(x, y, colour)

    def disc(self, cx, cy, radius, inside, edge=INK):
        """A filled disc around a point between dots, its outer dot-wide ring in the edge colour."""
        for y in range(self.height):
            for x in range(self.width):
                d = (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2
                if d <= radius * radius:
                    inner = (radius - 1) ** 2
                    self.dot(x, y, inside if d < inner else edge)

    def bmp(self):
        return bmp24(self.pixels)
