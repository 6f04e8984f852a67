// Loads every compiled fixture page in Debian's Chromium and checks what the browser made of
// it: no console errors, and the boxes and computed styles the builders ask for.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';
import * as acorn from 'acorn';
import { servePages } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

// Without the network switches Chromium keeps trying to reach its services on a closed network.
const flags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

let context;
let profile;
let server;

before(async () => {
  server = await servePages(pagesDir);
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath,
    headless: true,
    args: flags,
    viewport: { width: 800, height: 600 },
  });
});

after(async () => {
  await context?.close();
  await server?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

// Opens a compiled page and records every console error and uncaught exception on it.
async function open(name) {
  const page = await context.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.goto(server.url(name), { waitUntil: 'load' });
  // The scripts as the browser's own HTML parser cut them out of the page.
  const scripts = await page.evaluate(() => [...document.scripts]
    .filter((script) => !script.type || script.type === 'text/javascript').map((script) => script.text));
  for (const text of scripts) {
    try {
      acorn.parse(text, { ecmaVersion: 2022, sourceType: 'script' });
    } catch (error) {
      problems.push(`script does not parse: ${error.message}`);
    }
  }
  // The boxes below are measured from the browser's own body margin; the page shell resets it,
  // which the site checks cover.
  await page.addStyleTag({ content: 'body { margin: 8px; }' });
  return { page, problems };
}

async function box(page, selector) {
  const found = await page.locator(selector).boundingBox();
  assert.ok(found, `${selector} has a box`);
  return found;
}

function assertBox(actual, expected, label) {
  for (const [key, value] of Object.entries(expected)) {
    assert.ok(Math.abs(actual[key] - value) < 0.5, `${label}: ${key} is ${actual[key]}, expected ${value}`);
  }
}

async function styleOf(page, selector, properties) {
  return page.locator(selector).evaluate((element, names) => {
    const style = getComputedStyle(element);
    return Object.fromEntries(names.map((name) => [name, style.getPropertyValue(name)]));
  }, properties);
}

const spanWithText = (text) => `span:text-is("${text}")`;

test('every compiled page and every runtime member loads without console errors', async () => {
  const pagesIn = (folder) => readdirSync(path.join(pagesDir, folder))
    .filter((file) => file.endsWith('.html'))
    .map((file) => path.join(folder, file.slice(0, -'.html'.length)));
  // Pages that talk to a back end load from the loopback server of http_session_browser.test.mjs.
  const served = new Set(['http_data_page', 'session_page', 'shared_fetch_page', 'cookie_session_page',
    'mixed_session_page']);
  const names = [...pagesIn('.'), ...pagesIn('members')].filter((name) => !served.has(path.basename(name)));
  assert.ok(names.length >= 3, `found pages: ${names.join(', ')}`);
  for (const name of names) {
    const { page, problems } = await open(name);
    assert.deepEqual(problems, [], `${name}.html`);
    await page.close();
  }
});

describe('columns, rows, containers and padding', () => {
  let page;
  before(async () => {
    ({ page } = await open('layout_page'));
  });
  after(async () => page.close());

  test('title and document', async () => {
    assert.equal(await page.title(), 'Columns & rows');
    // The page root is the page's main landmark, and its large bold header text its heading.
    assert.equal(await page.locator('body > main').count(), 1);
    assert.equal(await page.locator('h1').textContent(), 'Header');
  });

  test('a container with a row stretches across the column and centres its text', async () => {
    const header = await box(page, '#header');
    assertBox(header, { x: 8, y: 8, width: 784, height: 48 }, 'header');
    const text = await box(page, 'h1:text-is("Header")');
    assertBox(text, { x: 24 }, 'header text');
    assert.ok(Math.abs(text.y + text.height / 2 - (header.y + 24)) < 1, 'header text is centred vertically');
    assert.deepEqual(await styleOf(page, '#header', ['background-color']), {
      'background-color': 'rgb(30, 41, 59)',
    });
    assert.deepEqual(await styleOf(page, 'h1:text-is("Header")', ['color', 'font-size', 'font-weight']), {
      color: 'rgb(255, 255, 255)',
      'font-size': '20px',
      'font-weight': '700',
    });
  });

  test('space between puts the sized containers at both ends inside the padding', async () => {
    assertBox(await box(page, '#left'), { x: 24, y: 72, width: 120, height: 80 }, 'left');
    assertBox(await box(page, '#right'), { x: 656, y: 72, width: 120, height: 80 }, 'right');
    assertBox(await box(page, spanWithText('Left')), { x: 36, y: 84, width: 96 }, 'left text');
  });

  test('expanded children share the row by their factors after the gap', async () => {
    assertBox(await box(page, '#one'), { x: 8, y: 168, width: 194, height: 40 }, 'flex 1');
    assertBox(await box(page, '#three'), { x: 210, y: 168, width: 582, height: 40 }, 'flex 3');
  });

  test('a start-aligned column keeps its texts at their own width', async () => {
    const first = await box(page, spanWithText('First line'));
    const second = await box(page, spanWithText('Second line'));
    assertBox(first, { x: 32, y: 216 }, 'first line');
    assertBox(second, { x: 32 }, 'second line');
    assert.ok(Math.abs(second.y - (first.y + first.height + 4)) < 0.5, 'the column gap is 4px');
    assert.ok(second.width < 200, 'the second line is not stretched');
    assert.deepEqual(await styleOf(page, spanWithText('Second line'), ['font-size', 'color']), {
      'font-size': '12px',
      color: 'rgb(71, 85, 105)',
    });
  });
});

describe('text styles', () => {
  let page;
  before(async () => {
    ({ page } = await open('text_page'));
  });
  after(async () => page.close());

  test('weight, size, style and case', async () => {
    assert.deepEqual(
      // The page's largest text is its heading.
      await styleOf(page, 'h1:text-is("Weighted")', ['font-weight', 'font-size', 'font-style', 'text-transform']),
      { 'font-weight': '600', 'font-size': '18px', 'font-style': 'italic', 'text-transform': 'uppercase' },
    );
    assert.equal(
      (await styleOf(page, spanWithText('Families'), ['font-family']))['font-family'],
      '"DejaVu Serif", serif, sans-serif',
    );
  });

  test('ellipsis cuts one line and the line clamp two', async () => {
    const oneLine = page.locator('span', { hasText: 'in one short line' });
    const clipped = await oneLine.evaluate((element) => ({
      overflowing: element.scrollWidth > element.clientWidth,
      width: element.getBoundingClientRect().width,
      overflow: getComputedStyle(element).textOverflow,
    }));
    assert.deepEqual(clipped, { overflowing: true, width: 120, overflow: 'ellipsis' });

    const twoLines = page.locator('span', { hasText: 'in two short lines' });
    const clamp = await twoLines.evaluate((element) => ({
      height: element.getBoundingClientRect().height,
      overflowing: element.scrollHeight > element.clientHeight,
      clamp: getComputedStyle(element).webkitLineClamp,
    }));
    const line = (await box(page, 'span:has-text("in one short line")')).height;
    assert.equal(clamp.clamp, '2');
    assert.ok(clamp.overflowing, 'the clamped text is longer than its box');
    assert.ok(Math.abs(clamp.height - 2 * line) < 1, `two lines high: ${clamp.height} against ${line}`);
  });

  test('a line break in the text breaks the line', async () => {
    const broken = page.locator('span', { hasText: /^One/ });
    const line = (await box(page, spanWithText('<not a tag> & friends'))).height;
    const height = (await broken.boundingBox()).height;
    assert.ok(Math.abs(height - 2 * line) < 1, `two lines high: ${height} against ${line}`);
    assert.equal(await broken.innerText(), 'One\nTwo');
  });

  test('markup in texts stays text', async () => {
    assert.equal(await page.locator(spanWithText('<not a tag> & friends')).count(), 1);
    assert.equal(await page.locator('not').count(), 0);
  });

  test('decoration and spacing', async () => {
    assert.deepEqual(
      await styleOf(page, spanWithText('Struck'), ['text-decoration-line', 'letter-spacing', 'text-align']),
      { 'text-decoration-line': 'line-through', 'letter-spacing': '2px', 'text-align': 'center' },
    );
  });
});

describe('boxes and sizes', () => {
  let page;
  before(async () => {
    ({ page } = await open('box_page'));
  });
  after(async () => page.close());

  test('sized boxes and a child that fills them', async () => {
    assertBox(await box(page, '#sized'), { x: 8, y: 8, width: 100, height: 50 }, 'sized');
    assertBox(await box(page, '#sized > div'), { x: 8, y: 8, width: 100, height: 50 }, 'sized child');
    assertBox(await box(page, '#square'), { x: 108, width: 30, height: 30 }, 'square');
    assertBox(await box(page, '#ratio'), { x: 138, width: 200, height: 100 }, 'aspect ratio');
  });

  test('a capped box, a centred maximum width and a clip', async () => {
    assertBox(await box(page, '#capped'), { x: 8, width: 300, height: 20 }, 'capped');
    assertBox(await box(page, '#centred'), { x: 200, width: 400, height: 30 }, 'centred');
    assert.deepEqual(await styleOf(page, '#centred', ['border-top-left-radius']), {
      'border-top-left-radius': '6px',
    });
    assertBox(await box(page, '#clipped'), { x: 8, width: 784, height: 40 }, 'clipped');
    assert.deepEqual(await styleOf(page, '#clipped', ['overflow', 'border-top-right-radius']), {
      overflow: 'hidden',
      'border-top-right-radius': '8px',
    });
  });

  test('a dashed border is drawn over the box', async () => {
    const dashed = await box(page, '#dashed');
    assertBox(dashed, { x: 16, width: 200, height: 60 }, 'dashed');
    assertBox(await box(page, '#dashed > svg'), dashed, 'overlay');
    const rect = await page.locator('#dashed rect').evaluate((element) => {
      const bounds = element.getBoundingClientRect();
      return { width: bounds.width, dash: element.getAttribute('stroke-dasharray') };
    });
    assert.deepEqual(rect, { width: 198, dash: '4 3' });
  });

  test('an intrinsic width wraps its content', async () => {
    const snug = await box(page, '#snug');
    const text = await box(page, spanWithText('Snug'));
    assertBox(snug, { x: 8, width: text.width + 8 }, 'snug');
  });
});

describe('a link bound to a variable', () => {
  test('follows the variable in the browser', async () => {
    const { page, problems } = await open('link_page');
    const link = page.locator('a', { hasText: 'Go' });
    assert.equal(await link.getAttribute('href'), '/start');
    await page.locator('button', { hasText: 'Change' }).click();
    assert.equal(await link.getAttribute('href'), '/next');
    assert.deepEqual(problems, []);
    await page.close();
  });
});

describe('a handler that keeps records', () => {
  test('stores them across reloads under distinct ids', async () => {
    const { page, problems } = await open('records_page');
    await page.evaluate(() => localStorage.removeItem('_rec:notes'));
    const keep = page.locator('button', { hasText: 'Keep' });
    await keep.click();
    await page.reload({ waitUntil: 'load' });
    await keep.click();
    const stored = await page.evaluate(() => JSON.parse(localStorage.getItem('_rec:notes')));
    assert.equal(stored.length, 2);
    assert.notEqual(stored[0].id, stored[1].id);
    for (const record of stored) {
      assert.match(record.id, /^r_\d+_0_[0-9a-z]+$/);
      assert.equal(record.deletedAt, null);
      assert.equal(typeof record.createdAt, 'number');
    }
    assert.equal(await page.locator('span', { hasText: 'Kept: 1' }).count(), 1);
    assert.deepEqual(problems, []);
    await page.close();
  });
});
