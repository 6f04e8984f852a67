// The live tools on the running studio, called as an outside agent calls them. Pictures are
// decoded (libpng, through the probe program) and read by pixels with a tolerance.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const project = process.env.TOVIK_E2E_PROJECT;
const work = process.env.TOVIK_E2E_WORK;
let client;

before(async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => client?.close());

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function call(name, args = {}) {
  return client.callTool({ name, arguments: args });
}

async function text(name, args = {}) {
  return textOf(await call(name, args));
}

async function hook(name) {
  const access = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik/debug-control.json'), 'utf8'));
  const response = await fetch(`http://127.0.0.1:${access.port}/hook?name=${name}`,
    { headers: { Authorization: `Bearer ${access.token}` } });
  assert.equal(response.status, 200, `the ${name} hook did not answer`);
  return JSON.parse(await response.text());
}

async function waitFor(what, check, seconds = 20) {
  const deadline = Date.now() + seconds * 1000;
  let last;
  while (Date.now() < deadline) {
    last = await check();
    if (last) return last;
    await sleep(200);
  }
  assert.fail(`timed out waiting for ${what}`);
}

// The picture of a result, decoded: {width, height, pixels} at the points asked for.
let pictures = 0;
function decode(result, points = []) {
  assert.equal(result.isError, false, textOf(result));
  const image = result.content.find((item) => item.type === 'image');
  assert.ok(image, JSON.stringify(result).slice(0, 300));
  assert.equal(image.mimeType, 'image/png');
  const file = path.join(work, `picture-${++pictures}.png`);
  fs.writeFileSync(file, Buffer.from(image.data, 'base64'));
  const probe = spawnSync(process.env.TOVIK_E2E_PNG_PROBE, [file, ...points.flat().map(String)], { encoding: 'utf8' });
  assert.equal(probe.status, 0, probe.stderr);
  return { ...JSON.parse(probe.stdout), file };
}

// How many pixels of two pictures differ beyond the tolerance, and the box around them.
function difference(first, second, tolerance = 40) {
  const probe = spawnSync(process.env.TOVIK_E2E_PNG_PROBE, ['--diff', first.file, second.file, String(tolerance)],
    { encoding: 'utf8' });
  assert.equal(probe.status, 0, probe.stderr);
  return JSON.parse(probe.stdout);
}

const hex = (argb) => [1, 2, 3].map((i) => parseInt(argb.slice(1 + i * 2, 3 + i * 2), 16));
const near = (pixel, rgb, tolerance = 12) => pixel && rgb.every((channel, i) => Math.abs(pixel[i] - channel) <= tolerance);
const differs = (a, b, tolerance = 40) => a && b && [0, 1, 2].some((i) => Math.abs(a[i] - b[i]) > tolerance);
const themes = ['light', 'dark'].map((mode) =>
  JSON.parse(fs.readFileSync(path.join(project, `data/theme/${mode}.json`), 'utf8')).colors);

async function previewShows(wanted) {
  const state = await hook('preview.state');
  return (state.nodes || []).some((node) => node.text === wanted);
}

test('the vocabulary: an element, a batch, a word from elsewhere and a namespace member', async () => {
  const column = await call('tovik_schema', { name: 'column' });
  assert.equal(column.isError, false);
  assert.match(textOf(column), /^## `Column` — multiWidget/);
  const batch = await text('tovik_schema', { names: ['Row', 'Text', 'filter'] });
  assert.match(batch, /## `Row` — [\s\S]*## `Text` — [\s\S]*## `filter` — function\n`filter\(list, \(fn\)\{…\}\)`/);
  assert.match(await text('tovik_schema', { name: 'hsl' }), /^No element named `hsl`\.\n\nNot a TOVIK word\. there is no HSL/);
  assert.match(await text('tovik_schema', { name: 'records.nope' }), /^`records\.nope` — unknown method on `records`\. Available:\n- `records\./);
  assert.match(await text('tovik_schema', { query: 'scroll' }), /scroll/i);
  assert.match(await text('tovik_schema'), /^## All elements \(\d+\)\n\n- `/);
});

test('the structure of the open document', async () => {
  const analysis = await text('tovik_analyze', { path: 'tovik/main.tovik' });
  assert.match(analysis, /^## Analysis\n\n- Elements: \d+\n- Max depth: \d+/);
  assert.ok(analysis.includes('**Variables**\n- `count` (reactive)'), analysis);
  assert.ok(analysis.includes('**Outline**\n- `Container` (element) — 2:0'), analysis);
  assert.equal((await call('tovik_analyze', { path: 'tovik/gone.tovik' })).isError, true);
});

test('the project\'s problems, and the refusals before any handler', async () => {
  const listed = await call('tovik_diagnostics');
  assert.equal(listed.isError, false, textOf(listed));
  assert.match(textOf(listed), /^(✓ Nothing is wrong in the project\.|## Diagnostics \(\d+\)\n\*\*)/);
  assert.match(await text('tovik_diagnostics', { path: 'tovik/main.tovik' }), /^\*\*Error:\*\* Unknown argument\(s\): path\./);
  assert.match(await text('tovik_diagnostics', { ignore: { file: 'tovik/main.tovik', code: 'contrast', reason: ' ' } }),
    /^\*\*Error:\*\* A reason is required\./);
  const none = await text('tovik_diagnostics', { severity: 'hint', file: 'tovik/none.tovik' });
  // An empty list says so whatever the filters; a list with findings names the filters.
  assert.ok(['✓ Nothing is wrong in the project.', '✓ Nothing in `tovik/none.tovik` of severity `hint`.'].includes(none), none);
});

test('a preview capture has the preview\'s size times the ratio, and its colours', async () => {
  const state = await hook('preview.state');
  assert.ok(state.root, JSON.stringify(state).slice(0, 300));
  const one = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }), [[5, 5], [120, 28]]);
  assert.equal(one.width, Math.round(state.root.w));
  assert.equal(one.height, Math.round(state.root.h));
  // The preview follows the studio's brightness: the page and the header take one theme's colours.
  const theme = themes.find((colors) => near(one.pixels[0], hex(colors.backgroundPage)));
  assert.ok(theme, `the page's colour ${one.pixels[0]} is neither theme's`);
  assert.ok(near(one.pixels[1], hex(theme.primary)), `header ${one.pixels[1]}`);
  const two = decode(await call('tovik_screenshot_preview', {}), [[240, 56]]);
  assert.equal(two.width, Math.round(state.root.w * 2));
  assert.ok(near(two.pixels[0], hex(theme.primary)), `header at 2x ${two.pixels[0]}`);
  const bounded = decode(await call('tovik_screenshot_preview', { pixelRatio: 100 }));
  assert.equal(bounded.width, Math.round(state.root.w * 4));
});

test('the runtime lens is one line of JSON with the elements\' bounds', async () => {
  const lens = await text('tovik_runtime_lens');
  assert.ok(!lens.includes('\n'));
  const parsed = JSON.parse(lens);
  assert.equal(parsed.count, parsed.nodes.length);
  assert.ok(parsed.nodes.some((node) => node.resolvedText === 'Pressed 0 times'), lens.slice(0, 400));
});

test('a highlight frame shows where the lens puts the element, and clearing removes it', async () => {
  const lens = JSON.parse(await text('tovik_runtime_lens'));
  const counter = lens.nodes.find((node) => node.name === 'Container' && Math.round(node.h) === 108);
  assert.ok(counter, JSON.stringify(lens.nodes.map((node) => [node.name, node.h])));
  // A ring of points just inside and outside each edge of the element.
  const points = [];
  for (const d of [-3, -2, -1, 0, 1, 2, 3]) {
    points.push([Math.round(counter.x + counter.w / 2), Math.round(counter.y + d)]);
    points.push([Math.round(counter.x + d), Math.round(counter.y + counter.h / 2)]);
    points.push([Math.round(counter.x + counter.w + d - 1), Math.round(counter.y + counter.h / 2)]);
  }
  const before = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }), points);
  assert.match(await text('tovik_highlight_element', { id: counter.id }), /^✓ Highlighted `/);
  const framed = await waitFor('the highlight frame on the captured frame', async () => {
    const shot = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }), points);
    return shot.pixels.some((pixel, i) => differs(pixel, before.pixels[i])) && shot;
  });
  assert.ok(framed);
  assert.equal(await text('tovik_clear_highlight'), '✓ Highlight cleared');
  await waitFor('the frame to go', async () => {
    const shot = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }), points);
    return shot.pixels.every((pixel, i) => !differs(pixel, before.pixels[i], 12));
  });
});

test('setting a variable shows the new text on the next capture', async () => {
  const state = await text('tovik_inspect_state');
  const id = state.match(/`count` \(id `([^`]+)`\) = `0`/)?.[1];
  assert.ok(id, state);
  const lens = JSON.parse(await text('tovik_runtime_lens'));
  const pressed = lens.nodes.find((node) => node.resolvedText === 'Pressed 0 times');
  const before = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }));
  assert.equal(await text('tovik_set_state', { kind: 'variable', target: id, value: 1234 }), `✓ State \`${id}\` = \`1234\``);
  await waitFor('the preview to show the new count', () => previewShows('Pressed 1234 times'));
  const changed = await waitFor('the new count on the captured frame', async () => {
    const found = difference(before, decode(await call('tovik_screenshot_preview', { pixelRatio: 1 })));
    return found.changed > 0 && found;
  });
  // What changed lies where the lens puts the counter's text.
  const [left, top, right, bottom] = changed.box;
  assert.ok(left < pressed.x + pressed.w + 40 && right > pressed.x - 2 && top < pressed.y + pressed.h + 40 && bottom > pressed.y - 2,
    `changed ${JSON.stringify(changed)} away from the text at ${JSON.stringify(pressed)}`);
  assert.match(await text('tovik_inspect_state'), /`count` \(id `[^`]+`\) = `1234`/);
  const refused = await call('tovik_set_state', { kind: 'storage', target: 'k', value: 1 });
  assert.equal(refused.isError, true);
  assert.match(textOf(refused), /^\*\*Error:\*\* embedded preview supports variable mutation only\n\n[\s\S]*\*\*Usage:\*\* `tovik_set_state`/);
});

test('records fill, then read', async () => {
  assert.equal(await text('tovik_records', { action: 'fill', collection: 'orders', records: [{ item: 'tea' }, { item: 'cake' }] }),
    '## Filled `orders`\n\nWrote 2 record(s). Take a screenshot to confirm the screen reflects them.');
  const read = await text('tovik_records', { action: 'read', collection: 'orders' });
  assert.match(read, /^## `orders` — 2 record\(s\)\n\n```tovik\n/);
  assert.ok(read.includes('tea') && read.includes('cake'), read);
  assert.match(await text('tovik_records'), /`orders` — 2 record\(s\)/);
});

test('a new translation keeps the file\'s other keys and shows in the preview', async () => {
  const file = path.join(project, 'data/strings/en.arb');
  const before = JSON.parse(fs.readFileSync(file, 'utf8'));
  assert.equal(await text('tovik_set_data', { path: 'data/strings/en.arb', key: 'title', value: 'Hello from an agent' }),
    '✓ Set `title` in `data/strings/en.arb`');
  const afterwards = JSON.parse(fs.readFileSync(file, 'utf8'));
  assert.deepEqual(afterwards, { ...before, title: 'Hello from an agent' });
  await waitFor('the preview to show the new translation', () => previewShows('Hello from an agent'), 30);
});

test('the code editor is steered to a file and a line', async () => {
  assert.equal(await text('tovik_open_tab', { path: 'tovik/main.tovik', line: 12 }), '✓ Opened `tovik/main.tovik` at line 12');
  const active = await text('tovik_get_active_editor');
  assert.match(active, /^## Active file\n`[^`]*tovik\/main\.tovik` — cursor 12:\d+/);
  assert.match(active, /## Open files \(\d+\)\n- `/);
  await waitFor('the caret on line 12 in studio.state', async () => (await hook('studio.state')).caret?.line === 12);
  assert.equal(await text('tovik_goto_line', { line: 20 }), '✓ Cursor → line 20');
  await waitFor('the caret on line 20 in studio.state', async () => (await hook('studio.state')).caret?.line === 20);
  assert.match(await text('tovik_get_active_editor'), /— cursor 20:\d+/);
  assert.match(await text('tovik_open_tab', { path: 'tovik/missing.tovik' }), /^\*\*Error:\*\* /);
});

test('the preview\'s device and its restart', async () => {
  assert.equal(await text('tovik_set_preview_device', { preset: 'iphone se' }), '✓ Preview device → iPhone SE');
  // The phone is laid out at its own 375 logical pixels and shown whole: the capture has its
  // shape, at the size the panel shows it.
  let size;
  await waitFor('the preview laid out as an iPhone SE', async () => {
    const state = await hook('preview.state');
    const shot = decode(await call('tovik_screenshot_preview', { pixelRatio: 1 }));
    size = [shot.width, shot.height, state.nodes?.[0]?.w];
    return Math.round(state.nodes?.[0]?.w) === 375 && Math.abs(shot.width / shot.height - 375 / 667) < 0.01 &&
      Math.abs(shot.width - state.guest.w) <= 1;
  }, 30).catch((error) => assert.fail(`${error.message}: the capture and the root are ${size}`));
  const unknown = await call('tovik_set_preview_device', { preset: 'Toaster' });
  assert.equal(unknown.isError, true);
  assert.match(textOf(unknown), /\n\nValid values: `Responsive`, `iPhone SE`, `iPhone 15 Pro`, `iPhone 15 Pro Max`, `Android Phone`, `iPad`, `Laptop`, `Desktop`, `Desktop HD`, `TV Full HD`, `TV 4K`, `Custom`\n\n\*\*Usage:\*\*/);
  assert.match(await text('tovik_get_preview_state'), /^Source: .*\nDevice: iPhone SE/);
  const [first, second] = await Promise.all([call('tovik_restart_preview'), call('tovik_restart_preview')]);
  const lines = [textOf(first), textOf(second)].sort();
  assert.deepEqual(lines, ['⏳ Preview is already (re)loading — wait for it to finish, then retry if needed.', '✓ Preview engine restarted'].sort());
  assert.equal(first.isError || second.isError, false);
  await waitFor('the preview back after the restart', () => previewShows('Hello from an agent'), 30);
});

test('the whole window, and the tools with fixed answers', async () => {
  const window = decode(await call('tovik_screenshot_editor', { pixelRatio: 1 }));
  assert.deepEqual([window.width, window.height], [1280, 800]);
  assert.equal(await text('tovik_select_element', { line: 0 }), '**Error:** Inspector backend not available.');
  assert.equal(await text('tovik_get_panels'), '**Error:** Editor not available.');
  const render = await call('tovik_render', { content: 'Text "a"' });
  assert.deepEqual([textOf(render), render.isError], ['{"error":"Render backend not available."}', true]);
});

test('a finding of a document opened in the editor is listed, and silenced on one line', async () => {
  fs.writeFileSync(path.join(project, 'tovik/broken.tovik'), 'Column\n  Texx "a"\n');
  assert.equal(await text('tovik_open_tab', { path: 'tovik/broken.tovik' }), '✓ Opened `tovik/broken.tovik`');
  const listing = await waitFor('the broken document in the diagnostics', async () => {
    const found = await text('tovik_diagnostics', { file: 'tovik/broken.tovik' });
    return found.startsWith('## Diagnostics (') && found;
  });
  const [, severity, code, line] = listing.match(/\n- \*\*(\w+)\*\* `([a-z_]+)` at line (\d+)/) ?? [];
  assert.ok(code, listing);
  assert.ok(listing.includes('\n**tovik/broken.tovik**\n'), listing);
  assert.match(await text('tovik_diagnostics', { severity, file: 'tovik/broken.tovik' }), /^## Diagnostics \(\d+\)/);
  // A reason with line breaks of its own still writes one directive line.
  const silenced = await text('tovik_diagnostics', {
    ignore: { file: 'tovik/broken.tovik', line: Number(line), code, reason: 'kept on purpose\nText "injected"\u2028more' },
  });
  assert.ok(silenced.startsWith(`_Silenced \`${code}\` in tovik/broken.tovik — the directive is in the file._\n\n`), silenced);
  const written = await waitFor('the directive in the document', async () => {
    const editor = await text('tovik_get_active_editor');
    return editor.includes('tovik:ignore') && editor;
  });
  const directive = written.split('\n').find((each) => each.includes('tovik:ignore'));
  assert.match(directive, new RegExp(`// tovik:ignore ${code} — kept on purpose Text "injected" more$`));
  assert.ok(!written.includes('\nText "injected"'), written);
});
