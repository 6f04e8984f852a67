#!/usr/bin/env python3
"""Exits 0 when the pixel 4 pixels inside the left edge of a box, at its middle height, is within
24 of one of the colours: png_point_colour.py FILE BOX_JSON RRGGBB... (a picture at pixel ratio 1,
a box as the "ui.find" hook gives it)."""
import json
import struct
import sys

sys.path.insert(0, __file__.rsplit("/", 1)[0])
from png_colour_count import pixels  # noqa: E402

path, box = sys.argv[1], json.loads(sys.argv[2])
width = struct.unpack(">I", open(path, "rb").read()[16:20])[0]
x, y = int(box["x"] + 4), int(box["y"] + box["h"] / 2)
shown = next(p for i, p in enumerate(pixels(path)) if i == y * width + x)
near = any(all(abs(a - b) <= 24 for a, b in zip(shown, bytes.fromhex(c))) for c in sys.argv[3:])
sys.exit(0 if near else 1)
