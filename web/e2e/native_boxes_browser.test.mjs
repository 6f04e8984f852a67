// The same documents shown by the studio's renderer (headless, 400×800) and by Chromium at
// 400×800 give every element the same box, within 2 px per edge. Elements are matched through
// their source stamps ("file:start:end", `data-tovik-src` in the page). Left out of the
// comparison, with the count printed:
//   - elements the renderer does not show (offstage, fully transparent, not laid out) and page
//     nodes without a box (display: contents, hidden);
//   - stamps that occur more than once on either side (a template's or repeat's rows), which
//     cannot be paired one to one;
//   - elements with no node in the page, or no tag on screen (not built by a lazy list).
// A difference that remains is one where the renderer's rules and the page's fix different numbers
// for the same thing. It is listed, with its figures, in a reviewed snapshot
// (snapshots/native_boxes_<page>.json) and its reason beside it, keyed by its stamp: a new
// difference, one that goes away, or one without a reason fails the check. The tolerance stays
// 2 px; a mended difference is taken off the list with TOVIK_E2E_UPDATE=1.
// Chromium resolves the system fonts through renderer_fonts.conf, the renderer's own faces, and
// draws at two device pixels per CSS pixel, where it places glyphs at their fractional advances as
// the renderer does (at one it rounds every advance to a whole pixel, a few pixels a word), so
// that text widths differ only where the two sides style text differently.
import assert from 'node:assert/strict';
import { existsSync, readFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { assertSnapshot, launchBrowser, openPage, servePages } from './browser_support.mjs';

const boxes = process.env.TOVIK_E2E_BOXES;
const kTolerance = 2;
const here = path.dirname(fileURLToPath(import.meta.url));
const snapshots = path.join(here, '../tests/data/e2e/snapshots');

let browser;
let server;
before(async () => {
  // The browser draws with the renderer's fonts and advances, so that the check compares layout,
  // not typefaces or glyph snapping.
  browser = await launchBrowser({ fontConfig: path.join(here, 'renderer_fonts.conf'), deviceScaleFactor: 2 });
  server = await servePages(boxes);
});
after(async () => {
  await server?.close();
  await browser?.close();
});

function countBy(values) {
  const counts = new Map();
  for (const value of values) counts.set(value, (counts.get(value) ?? 0) + 1);
  return counts;
}

async function pageBoxes(name) {
  const { page, problems } = await openPage(browser.context, server.url(name), { width: 400, height: 800 });
  // A spinner's box turns with it: every animation is held at its start, so each run measures the same frame.
  await page.evaluate(() => {
    for (const animation of document.getAnimations()) {
      animation.pause();
      animation.currentTime = 0;
    }
  });
  const found = await page.evaluate(() => [...document.querySelectorAll('[data-tovik-src]')].map((node) => {
    const r = node.getBoundingClientRect();
    const style = getComputedStyle(node);
    return {
      src: node.getAttribute('data-tovik-src'),
      element: node.getAttribute('data-tovik-name') ?? '',
      tag: node.tagName.toLowerCase(),
      shown: style.display !== 'none' && style.display !== 'contents' && style.visibility !== 'hidden' &&
        node.getClientRects().length > 0,
      // The margin box: the renderer's element box holds a container's margin.
      left: r.left + window.scrollX - parseFloat(style.marginLeft),
      top: r.top + window.scrollY - parseFloat(style.marginTop),
      right: r.right + window.scrollX + parseFloat(style.marginRight),
      bottom: r.bottom + window.scrollY + parseFloat(style.marginBottom),
    };
  }));
  await page.close();
  return { found, problems };
}

// Pairs the two sides and returns the pairs whose edges differ by more than the tolerance.
function compareBoxes(native, web) {
  const nativeCounts = countBy(native.map((box) => box.src));
  const webCounts = countBy(web.map((box) => box.src));
  const webBySrc = new Map(web.map((box) => [box.src, box]));
  const left = { hidden: 0, repeated: 0, unmatched: 0 };
  const differing = [];
  const differingStamps = [];
  let compared = 0;
  // The largest edge difference among the pairs within the tolerance.
  let closest = 0;
  for (const box of native) {
    if (nativeCounts.get(box.src) > 1 || (webCounts.get(box.src) ?? 0) > 1) {
      left.repeated += 1;
      continue;
    }
    const other = webBySrc.get(box.src);
    if (!other) {
      left.unmatched += 1;
      continue;
    }
    if (!box.visible || !other.shown) {
      left.hidden += 1;
      continue;
    }
    compared += 1;
    const edges = ['left', 'top', 'right', 'bottom'];
    const worst = Math.max(...edges.map((edge) => Math.abs(box[edge] - other[edge])));
    if (worst <= kTolerance) {
      closest = Math.max(closest, worst);
    } else {
      differingStamps.push(box.src);
      // In whole pixels: a box the page animates (a spinning indicator) moves by a fraction between runs.
      differing.push(`${box.src} ${box.element} <${other.tag}>: native ` +
        edges.map((edge) => box[edge].toFixed(0)).join(',') + ' web ' +
        edges.map((edge) => other[edge].toFixed(0)).join(','));
    }
  }
  return { compared, left, differing, differingStamps, closest };
}

// The reviewed reasons of the differences found now; an unreviewed one has an empty reason.
function reasonsFor(snapshotFile, stamps) {
  const reviewed = existsSync(snapshotFile) ? JSON.parse(readFileSync(snapshotFile, 'utf8')).reasons ?? {} : {};
  return Object.fromEntries(stamps.map((stamp) => [stamp, reviewed[stamp] ?? '']));
}

for (const name of ['box_page', 'layout_page', 'text_page', 'scaffold_page', 'gallery']) {
  test(`${name}: element boxes match the renderer's at 400×800`, async () => {
    const native = JSON.parse(readFileSync(path.join(boxes, `${name}.native.json`), 'utf8'));
    const { found, problems } = await pageBoxes(name);
    assert.deepEqual(problems, []);
    const { compared, left, differing, differingStamps, closest } = compareBoxes(native, found);
    console.log(`${name}: ${compared} compared, left out ${JSON.stringify(left)}, ${differing.length} differ, ` +
      `the others within ${closest.toFixed(2)} px`);
    assert.ok(compared > 0, 'no element was compared');
    const snapshotFile = path.join(snapshots, `native_boxes_${name}.json`);
    const reasons = reasonsFor(snapshotFile, differingStamps);
    assertSnapshot(snapshotFile, { compared, left, differing, reasons });
    for (const [stamp, reason] of Object.entries(reasons)) {
      assert.ok(reason, `${snapshotFile}: ${stamp} differs and no reason is recorded for it`);
    }
  });
}
