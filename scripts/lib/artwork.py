#!/usr/bin/env python3
"""Turns SVG sources into Windows bitmaps, icons, cursors and metafiles; scripts/artwork tells the conventions."""
import functools
import operator
import pathlib
import re
import struct
import subprocess
import sys
from xml.etree import ElementTree

GLYPH_GROUND = b"\xc0\xc0\xc0"
EDGE_GROUND = 0xF0  # Soft edges are blended with the usual button face.
FAINTEST_EDGE = 48
ICON_SIZES = (16, 24, 32, 48)
CURSOR_SIZE = 32


def root_of(source):
    return ElementTree.parse(source).getroot()


def size_of(source):
    root = root_of(source)
    return int(root.get("width")), int(root.get("height"))


def rasterize(source, width, height):
    """Rows from the bottom up, of (blue, green, red, alpha)."""
    png = subprocess.check_output(["rsvg-convert", "-w", str(width), "-h", str(height), source])
    data = subprocess.check_output(["convert", "png:-", "-depth", "8", "bgra:-"], input=png)
    pixels = list(struct.iter_unpack("4B", data))
    return [pixels[y * width : (y + 1) * width] for y in reversed(range(height))]


def padded(row):
    return row + bytes(-len(row) % 4)


def info_header(width, height, depth):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, depth, 0, 0, 0, 0, 0, 0)


def flatten(pixel):
    *colour, alpha = pixel
    if alpha < FAINTEST_EDGE:
        return GLYPH_GROUND
    return bytes((value * alpha + EDGE_GROUND * (255 - alpha)) // 255 for value in colour)


def bitmap(source):
    width, height = size_of(source)
    bits = b"".join(padded(b"".join(map(flatten, row))) for row in rasterize(source, width, height))
    return struct.pack("<2sIII", b"BM", 54 + len(bits), 0, 54) + info_header(width, height, 24) + bits


def mask_row(row):
    bits = "".join("1" if alpha == 0 else "0" for *_, alpha in row)
    return padded(int(bits, 2).to_bytes(len(row) // 8, "big"))


def icon_image(source, size):
    rows = rasterize(source, size, size)
    colours = b"".join(bytes(pixel) if pixel[3] else bytes(4) for row in rows for pixel in row)
    return info_header(size, 2 * size, 32) + colours + b"".join(map(mask_row, rows))


def icon_file(kind, images):
    """Each image is (size, planes or hot x, depth or hot y, bytes)."""
    directory = struct.pack("<HHH", 0, kind, len(images))
    offset = 6 + 16 * len(images)
    for size, first, second, data in images:
        directory += struct.pack("<BBBBHHII", size, size, 0, 0, first, second, len(data), offset)
        offset += len(data)
    return directory + b"".join(image[3] for image in images)


def icon(source):
    def drawn_for(size):
        special = source.with_suffix(f".{size}.svg")
        return special if special.exists() else source

    return icon_file(1, [(size, 1, 32, icon_image(drawn_for(size), size)) for size in ICON_SIZES])


def cursor(source):
    x, y = map(int, root_of(source).get("data-hotspot", "0 0").split())
    return icon_file(2, [(CURSOR_SIZE, x, y, icon_image(source, CURSOR_SIZE))])


class Metafile:
    SCALE = 20  # Logical units to a source pixel.
    SET_WINDOW_ORG, SET_WINDOW_EXT, END = 0x020B, 0x020C, 0
    CREATE_PEN, CREATE_BRUSH, SELECT, DELETE = 0x02FA, 0x02FC, 0x012D, 0x01F0
    RECTANGLE, ROUND_RECT, ELLIPSE, POLYGON, POLYLINE = 0x041B, 0x061C, 0x0418, 0x0324, 0x0325
    NULL_PEN, NULL_BRUSH = 5, 1

    def __init__(self, source):
        self.records = []
        self.width, self.height = (value * self.SCALE for value in size_of(source))
        self.add(self.SET_WINDOW_ORG, 0, 0)
        self.add(self.SET_WINDOW_EXT, self.height, self.width)
        self.walk(root_of(source), {"fill": "#000000", "stroke": "none", "stroke-width": "1"})
        self.add(self.END)

    def add(self, function, *words):
        self.records.append(struct.pack(f"<IH{len(words)}H", 3 + len(words), function, *(w & 0xFFFF for w in words)))

    def units(self, text):
        return [round(float(number) * self.SCALE) for number in re.findall(r"-?[\d.]+", text)]

    @staticmethod
    def colour(text):
        return (0, 0) if text == "none" else struct.unpack("<HH", bytes.fromhex(text[1:]) + b"\0")

    def walk(self, element, inherited):
        style = {name: element.get(name, value) for name, value in inherited.items()}
        tag = element.tag.split("}")[-1]
        if tag in ("svg", "g"):
            for child in element:
                self.walk(child, style)
            return
        stroke, fill = style["stroke"], style["fill"]
        width = self.units(style["stroke-width"])[0]
        self.add(self.CREATE_PEN, self.NULL_PEN if stroke == "none" else 0, width, 0, *self.colour(stroke))
        self.add(self.CREATE_BRUSH, self.NULL_BRUSH if fill == "none" else 0, *self.colour(fill), 0)
        for index in (0, 1):
            self.add(self.SELECT, index)
        self.shape(tag, element)
        for index in (0, 1):
            self.add(self.DELETE, index)

    def shape(self, tag, element):
        def values(*names):
            return [self.units(element.get(name, "0"))[0] for name in names]

        if tag == "line":
            self.add(self.POLYLINE, 2, *values("x1", "y1", "x2", "y2"))
        elif tag in ("polyline", "polygon"):
            points = self.units(element.get("points"))
            self.add(self.POLYLINE if tag == "polyline" else self.POLYGON, len(points) // 2, *points)
        elif tag == "rect":
            x, y, width, height, radius = values("x", "y", "width", "height", "rx")
            corners = (self.ROUND_RECT, 2 * radius, 2 * radius) if radius else (self.RECTANGLE,)
            self.add(*corners, y + height, x + width, y, x)
        elif tag in ("circle", "ellipse"):
            x, y, rx, ry = values("cx", "cy", *(("r", "r") if tag == "circle" else ("rx", "ry")))
            self.add(self.ELLIPSE, y + ry, x + rx, y - ry, x - rx)
        else:
            sys.exit(f"a metafile cannot hold <{tag}>")

    def placeable(self):
        body = b"".join(self.records)
        header = struct.pack("<HHHIHIH", 1, 9, 0x300, 9 + len(body) // 2, 2, max(map(len, self.records)) // 2, 0)
        place = struct.pack("<IH4hHI", 0x9AC6CDD7, 0, 0, 0, self.width, self.height, 96 * self.SCALE, 0)
        checksum = functools.reduce(operator.xor, struct.unpack("<10H", place))
        return place + struct.pack("<H", checksum) + header + body


def read_bitmap(path):
    """Width, height and the rows from the bottom up, unpadded, of a 24-bit bitmap."""
    data = path.read_bytes()
    (offset,) = struct.unpack_from("<I", data, 10)
    _, width, height, _, depth = struct.unpack_from("<IiiHH", data, 14)
    if depth != 24:
        sys.exit(f"{path} is not a 24-bit bitmap")
    stride = len(padded(bytes(3 * width)))
    return width, height, [data[offset + y * stride : offset + y * stride + 3 * width] for y in range(height)]


def strip(source):
    """The bitmaps that NAME.strip names, a name a line, side by side in that order."""
    glyphs = [read_bitmap(source.parent / f"{name}.bmp") for name in source.read_text().split()]
    heights = {height for _, height, _ in glyphs}
    if len(heights) != 1:
        sys.exit(f"the bitmaps of {source} differ in height")
    (height,) = heights
    width = sum(glyph_width for glyph_width, _, _ in glyphs)
    bits = b"".join(padded(b"".join(rows[y] for _, _, rows in glyphs)) for y in range(height))
    return struct.pack("<2sIII", b"BM", 54 + len(bits), 0, 54) + info_header(width, height, 24) + bits


KINDS = {
    "bitmaps": (".bmp", bitmap),
    "icons": (".ico", icon),
    "cursors": (".cur", cursor),
    "metafiles": (".wmf", lambda source: Metafile(source).placeable()),
}


def render(source):
    if source.suffix == ".strip":
        suffix, make = ".bmp", strip
    elif source.parent.name in KINDS and len(source.suffixes) == 1:
        suffix, make = KINDS[source.parent.name]
    else:
        return
    target, data = source.with_suffix(suffix), make(source)
    if not target.exists() or target.read_bytes() != data:
        target.write_bytes(data)
        print(target)


if __name__ == "__main__":
    for path in map(pathlib.Path, sys.argv[1:]):
        # Strips last, from the bitmaps just rendered.
        for pattern in ("*.svg", "*.strip"):
            for found in sorted(path.rglob(pattern)) if path.is_dir() else [path] if path.match(pattern) else []:
                render(found)
