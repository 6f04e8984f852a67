// The screen tools of the running studio, reached as an outside agent reaches them: the
// instance registry names the port and the token.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const project = process.env.TOVIK_E2E_PROJECT;
let client;

before(async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => client?.close());

async function call(name, args = {}) {
  const result = await client.callTool({ name, arguments: args });
  return [textOf(result), result.isError];
}

async function waitFor(what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  while (Date.now() < deadline) {
    const found = await check();
    if (found) return found;
    await new Promise((resolve) => setTimeout(resolve, 250));
  }
  assert.fail(`timed out waiting for ${what}`);
}

// The preview's capture at its own size, read at the given points by the PNG probe.
let pictures = 0;
async function previewPixels(points) {
  const result = await client.callTool({ name: 'tovik_screenshot_preview', arguments: { pixelRatio: 1 } });
  const image = result.content.find((item) => item.type === 'image');
  assert.ok(image, textOf(result));
  const file = path.join(process.env.TOVIK_E2E_WORK, `preview-${++pictures}.png`);
  fs.writeFileSync(file, Buffer.from(image.data, 'base64'));
  const probe = spawnSync(process.env.TOVIK_E2E_PNG_PROBE, [file, ...points.flat().map(String)], { encoding: 'utf8' });
  assert.equal(probe.status, 0, probe.stderr);
  return JSON.parse(probe.stdout).pixels;
}
const differs = (a, b) => [0, 1, 2].some((i) => Math.abs(a[i] - b[i]) > 40);

test('the screen check lists the faint text, the spilling row, the hidden label and the covering labels', async () => {
  const [report, failed] = await call('tovik_screen_check');
  assert.equal(failed, false, report);
  assert.match(report, /^## Screen check — \d+ findings\n\n/);
  for (const line of [
    /^E contrast e\d+ · Text "faint words" has contrast \d\.\d+:1 against #FFFFFF — below the 4\.5:1 this text size needs · tovik\/main\.tovik$/m,
    /^E overflow e\d+ · Row has no room for SizedBox e\d+, which spills 200px outside it · tovik\/main\.tovik$/m,
    /^W offscreen e\d+ · Text is laid out entirely outside what is visible — sideways its container · tovik\/main\.tovik$/m,
    /^W overlap e\d+ · Text e\d+ and Text e\d+ cover each other over \d+px² — Column does not stack its children · tovik\/main\.tovik$/m,
  ]) assert.match(report, line);
});

test('the outline names every shown text with the ids the findings use', async () => {
  const [outline, failed] = await call('tovik_screen');
  assert.equal(failed, false, outline);
  assert.match(outline, /^## Screen — viewport \d+×\d+\n\n/);
  const [report] = await call('tovik_screen_check');
  const contrastId = report.match(/^E contrast (e\d+)/m)[1];
  assert.match(outline, new RegExp(`Text ${contrastId} \\d+,\\d+ \\d+×\\d+ "faint words" !contrast`));
  for (const text of ['"Save this"', '"Cancel that"', '"gone label"']) assert.ok(outline.includes(text), text);
});

test('an id from the outline highlights that element', async () => {
  const [outline] = await call('tovik_screen');
  const [, id, ...box] = outline.match(/Text (e\d+) (-?\d+),(-?\d+) (\d+)×(\d+) "Save this"/);
  const [x, y, w, h] = box.map(Number);
  // Points just inside and outside each edge of the element's box, edge by edge.
  const edges = [-3, -2, -1, 0, 1, 2, 3].map((d) => [
    [x + Math.round(w / 2), y + d], [x + d, y + Math.round(h / 2)],
    [x + w - 1 + d, y + Math.round(h / 2)], [x + Math.round(w / 2), y + h - 1 + d],
  ]);
  const points = edges.flat().map(([px, py]) => [Math.max(0, px), Math.max(0, py)]);
  const before = await previewPixels(points);
  const [answer, failed] = await call('tovik_highlight_element', { id });
  assert.equal(failed, false, answer);
  const framed = await waitFor('the highlight frame round the element', async () => {
    const after = await previewPixels(points);
    const changed = [0, 1, 2, 3].map((edge) => points.some((_, i) => i % 4 === edge && differs(after[i], before[i])));
    return changed.every(Boolean) && changed;
  });
  assert.deepEqual(framed, [true, true, true, true], 'the frame runs along all four edges of the element');
  assert.equal((await call('tovik_clear_highlight'))[0], '✓ Highlight cleared');
});

test('the raw facts are saved inside the project and nowhere else', async () => {
  const [saved, failed] = await call('tovik_screen', { save: 'fixtures/screen.json' });
  assert.equal(failed, false, saved);
  assert.match(saved, /^Screen facts written to `fixtures\/screen\.json` \(\d+ nodes\)\.$/);
  const facts = JSON.parse(fs.readFileSync(path.join(project, 'fixtures/screen.json'), 'utf8'));
  assert.equal(facts.v, 1);
  const [refused, refusedFailed] = await call('tovik_screen', { save: '../outside.json' });
  assert.deepEqual([refused, refusedFailed],
    ['**Error:** Screen facts are saved only inside the project: `../outside.json`.', true]);
  assert.ok(!fs.existsSync(path.join(project, '../outside.json')));
});

test('locate finds the shown text in the document, and a misspelling gets a near miss', async () => {
  const [found, failed] = await call('tovik_locate', { query: 'FAINT words' });
  assert.equal(failed, false, found);
  assert.ok(found.includes('| `tovik/main.tovik:3:11` | code | `Text "faint words"` |'), found);
  assert.ok(found.includes('Searched: tovik, strings, theme, data, records, runtime.'), found);
  const [missed] = await call('tovik_locate', { query: 'Cancell' });
  assert.ok(missed.includes('### Nothing matched — did you mean'), missed);
  assert.ok(missed.includes('`tovik/main.tovik:17` — `Text "Cancel that"`'), missed);
});

test('the studio lists its tools in catalogue order; the screen check is callable without being listed', async () => {
  const names = (await client.listTools()).tools.map((tool) => tool.name);
  const catalogue = JSON.parse(fs.readFileSync(new URL('./expected_tools.json', import.meta.url), 'utf8'));
  assert.deepEqual(names, catalogue);
  assert.ok(!names.includes('tovik_screen_check'));
});

test('the lens crosses the example\'s string uses with its catalogues', async () => {
  const [report, failed] = await call('tovik_lens', { category: 'strings' });
  assert.equal(failed, false, report);
  assert.match(report, /^## `tovik_lens` — strings · \d+ node\(s\)/);
  const payload = JSON.parse(report.slice(report.lastIndexOf('```json\n') + 8, -4));
  assert.deepEqual(payload.locales, ['de', 'en']);
  assert.ok(Array.isArray(payload.orphaned) && Array.isArray(payload.missing));
});

test('the same document as a website: the page is wider than its viewport', async () => {
  // A device narrower than the 200px box at the top, and than the studio's preview pane at 1280.
  const [sized, sizeFailed] = await call('tovik_set_preview_device', { preset: 'Custom', width: 120, height: 600 });
  assert.equal(sizeFailed, false, sized);
  const [switched, failed] = await call('tovik_set_preview_source', { source: 'site' });
  assert.equal(failed, false, switched);
  const report = await waitFor('the page overflow in the website\'s screen check', async () => {
    const [text] = await call('tovik_screen_check');
    return /^E overflow e\d+ · The page is 80px wider than its 120px viewport — a horizontal scroll for every visitor/m
      .test(text) && text;
  }, 60);
  assert.match(report, /^## Screen check — \d+ findings?\n\n/);
});
