#!/usr/bin/env node
// Prints the share (0..1) of the pixels inside a rectangle that differ between two PNGs of the
// same size by more than 32 in any colour channel:
//   png_region_diff.js A.png B.png X Y W H
"use strict";
const fs = require("fs");
const zlib = require("zlib");

function decode(path) {
  const data = fs.readFileSync(path);
  if (data.subarray(0, 8).toString("binary") !== "\x89PNG\r\n\x1a\n") throw new Error(`${path} is not a PNG`);
  let at = 8, width = 0, height = 0, channels = 0;
  const parts = [];
  while (at < data.length) {
    const length = data.readUInt32BE(at);
    const kind = data.subarray(at + 4, at + 8).toString("binary");
    const body = data.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      const depth = body[8], colour = body[9], interlace = body[12];
      if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0) throw new Error("only 8-bit RGB or RGBA");
      channels = colour === 2 ? 3 : 4;
    } else if (kind === "IDAT") {
      parts.push(body);
    }
    at += 12 + length;
  }
  const raw = zlib.inflateSync(Buffer.concat(parts));
  const stride = width * channels;
  const out = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const kind = raw[y * (stride + 1)];
    const line = y * (stride + 1) + 1;
    const row = y * stride, above = row - stride;
    for (let i = 0; i < stride; ++i) {
      const left = i >= channels ? out[row + i - channels] : 0;
      const up = y > 0 ? out[above + i] : 0;
      const corner = y > 0 && i >= channels ? out[above + i - channels] : 0;
      let value = raw[line + i];
      if (kind === 1) value += left;
      else if (kind === 2) value += up;
      else if (kind === 3) value += (left + up) >> 1;
      else if (kind === 4) {
        const p = left + up - corner;
        const pa = Math.abs(p - left), pb = Math.abs(p - up), pc = Math.abs(p - corner);
        value += pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      out[row + i] = value & 255;
    }
  }
  return { width, height, channels, pixels: out };
}

const [aPath, bPath, ...box] = process.argv.slice(2);
const [x, y, w, h] = box.map((n) => Math.round(Number(n)));
const a = decode(aPath), b = decode(bPath);
if (a.width !== b.width || a.height !== b.height) throw new Error("the pictures differ in size");
const x0 = Math.max(0, x), y0 = Math.max(0, y);
const x1 = Math.min(a.width, x + w), y1 = Math.min(a.height, y + h);
let differing = 0;
for (let row = y0; row < y1; ++row) {
  for (let column = x0; column < x1; ++column) {
    const pa = (row * a.width + column) * a.channels, pb = (row * b.width + column) * b.channels;
    for (let c = 0; c < 3; ++c) {
      if (Math.abs(a.pixels[pa + c] - b.pixels[pb + c]) > 32) {
        ++differing;
        break;
      }
    }
  }
}
const area = Math.max(1, (x1 - x0) * (y1 - y0));
console.log((differing / area).toFixed(5));
