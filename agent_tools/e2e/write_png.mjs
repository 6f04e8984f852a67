// node write_png.mjs FILE WIDTH HEIGHT: a black PNG of that size.
import fs from 'node:fs';
import { pngBytes } from './mcp_support.mjs';
fs.writeFileSync(process.argv[2], pngBytes(Number(process.argv[3]), Number(process.argv[4])));
