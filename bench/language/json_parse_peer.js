// The peer of our readers: JSON.parse of the same JSON text (a document's twin, a large object),
// in the same run.
// Prints one JSON line: the best parse time, and the heap the parsed tree holds.
'use strict';
const fs = require('fs');

const text = fs.readFileSync(process.argv[2], 'utf8');
const rounds = Number(process.argv[3] || 10);
let best = Infinity;
for (let i = 0; i < rounds; ++i) {
  const started = process.hrtime.bigint();
  const tree = JSON.parse(text);
  const elapsed = Number(process.hrtime.bigint() - started);
  if (tree === null) throw new Error('empty twin');
  best = Math.min(best, elapsed);
}
global.gc();
const before = process.memoryUsage().heapUsed;
const kept = JSON.parse(text);
global.gc();
const after = process.memoryUsage().heapUsed;
process.stdout.write(JSON.stringify({
  bytes: Buffer.byteLength(text),
  bestNanoseconds: best,
  treeBytes: after - before,
  kept: Array.isArray(kept.children),
}) + '\n');
