// The live pages in Chromium: a counter whose text and width follow a click, and media bands
// that switch at the size classes' limits.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';

const pagesDir = process.env.TOVIK_E2E_PAGES;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let context;
let profile;

before(async () => {
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: flags, viewport: { width: 800, height: 600 },
  });
});

after(async () => {
  await context?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(name, width = 800) {
  const page = await context.newPage();
  await page.setViewportSize({ width, height: 600 });
  const problems = [];
  page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  await page.goto(pathToFileURL(path.join(pagesDir, `${name}.html`)).href, { waitUntil: 'load' });
  return { page, problems };
}

test('the counter updates its text and its width on every click', async () => {
  const { page, problems } = await open('counter_page');
  const text = page.locator('span', { hasText: 'Count:' });
  const bar = page.locator('[data-tovik-vars]');
  assert.equal(await text.textContent(), 'Count: 0');
  assert.equal((await bar.boundingBox()).width, 0);
  await page.locator('button').click();
  assert.equal(await text.textContent(), 'Count: 1');
  assert.equal((await bar.boundingBox()).width, 2);
  await page.locator('button').click();
  await page.locator('button').click();
  assert.equal(await text.textContent(), 'Count: 3');
  assert.equal((await bar.boundingBox()).width, 6);
  assert.deepEqual(problems, []);
  await page.close();
});

test('media bands switch at 600 and 1240 pixels', async () => {
  const expected = [[599, 100], [600, 200], [1239, 200], [1240, 300]];
  for (const [viewport, width] of expected) {
    const { page, problems } = await open('media_page', viewport);
    const box = await page.locator('div[id^="r"]').boundingBox();
    assert.equal(box.width, width, `at a viewport of ${viewport}px`);
    assert.deepEqual(problems, []);
    await page.close();
  }
});
