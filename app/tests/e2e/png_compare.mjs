// Compares two PNG pictures of the studio (8-bit RGB or RGBA, not interlaced) and fails when
// more than a small share of pixels differ noticeably: a caret's blink or a font's hinting pass,
// a pane that moved or a text that is gone does not.
//   node png_compare.mjs <reviewed.png> <taken.png> [share, default 0.01]
import { readFileSync } from "node:fs";
import { inflateSync } from "node:zlib";

function decode(path) {
  const bytes = readFileSync(path);
  let at = 8;
  let width = 0, height = 0, type = 0;
  const data = [];
  while (at < bytes.length) {
    const length = bytes.readUInt32BE(at);
    const kind = bytes.toString("ascii", at + 4, at + 8);
    const body = bytes.subarray(at + 8, at + 8 + length);
    if (kind === "IHDR") {
      width = body.readUInt32BE(0);
      height = body.readUInt32BE(4);
      if (body[8] !== 8 || body[12] !== 0) throw new Error(`${path}: only 8-bit, non-interlaced pictures`);
      type = body[9];
    } else if (kind === "IDAT") data.push(body);
    at += 12 + length;
  }
  const channels = type === 6 ? 4 : type === 2 ? 3 : 0;
  if (!channels) throw new Error(`${path}: colour type ${type} is not RGB or RGBA`);
  const raw = inflateSync(Buffer.concat(data));
  const stride = width * channels;
  const pixels = Buffer.alloc(stride * height);
  for (let y = 0; y < height; ++y) {
    const filter = raw[y * (stride + 1)];
    for (let x = 0; x < stride; ++x) {
      const value = raw[y * (stride + 1) + 1 + x];
      const left = x >= channels ? pixels[y * stride + x - channels] : 0;
      const up = y > 0 ? pixels[(y - 1) * stride + x] : 0;
      const corner = x >= channels && y > 0 ? pixels[(y - 1) * stride + x - channels] : 0;
      let predicted = 0;
      if (filter === 1) predicted = left;
      else if (filter === 2) predicted = up;
      else if (filter === 3) predicted = (left + up) >> 1;
      else if (filter === 4) {
        const p = left + up - corner;
        const [pa, pb, pc] = [Math.abs(p - left), Math.abs(p - up), Math.abs(p - corner)];
        predicted = pa <= pb && pa <= pc ? left : pb <= pc ? up : corner;
      }
      pixels[y * stride + x] = (value + predicted) & 0xff;
    }
  }
  return { width, height, channels, pixels };
}

const [reviewedPath, takenPath, shareText] = process.argv.slice(2);
const reviewed = decode(reviewedPath);
const taken = decode(takenPath);
if (reviewed.width !== taken.width || reviewed.height !== taken.height) {
  console.error(`size ${taken.width}x${taken.height}, reviewed ${reviewed.width}x${reviewed.height}`);
  process.exit(1);
}
let differing = 0;
for (let i = 0; i < reviewed.width * reviewed.height; ++i) {
  for (let c = 0; c < 3; ++c) {
    if (Math.abs(reviewed.pixels[i * reviewed.channels + c] - taken.pixels[i * taken.channels + c]) > 24) {
      ++differing;
      break;
    }
  }
}
const share = differing / (reviewed.width * reviewed.height);
const allowed = Number(shareText ?? 0.01);
console.log(`${(share * 100).toFixed(2)} % of the pixels differ (allowed ${(allowed * 100).toFixed(2)} %)`);
process.exit(share <= allowed ? 0 : 1);
