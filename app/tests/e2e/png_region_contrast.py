#!/usr/bin/env python3
"""Prints the contrast ratio between the darkest and the lightest pixel of a rectangle of a PNG
(text on its background reads when this is high): png_region_contrast.py FILE X Y W H."""
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png_colour_count import pixels  # noqa: E402


def luminance(rgb):
    def channel(c):
        c = c / 255
        return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
    r, g, b = (channel(c) for c in rgb)
    return 0.2126 * r + 0.7152 * g + 0.0722 * b


def main():
    path = sys.argv[1]
    x, y, w, h = (int(float(v)) for v in sys.argv[2:6])
    width = struct.unpack(">I", open(path, "rb").read()[16:20])[0]
    levels = [luminance(p) for i, p in enumerate(pixels(path))
              if x <= i % width < x + w and y <= i // width < y + h]
    if not levels:
        sys.exit("the rectangle lies outside the picture")
    print(round((max(levels) + 0.05) / (min(levels) + 0.05), 2))


main()
