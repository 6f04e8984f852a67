// The live pages in Chromium: a counter whose text and width follow a click, a switcher and an
// indexed stack that change case on a click, and media bands that switch at the size classes' limits.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import { chromium } from 'playwright-core';
import { servePages } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

let context;
let profile;
let served;

before(async () => {
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  served = await servePages(pagesDir);
  context = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: flags, viewport: { width: 800, height: 600 },
  });
});

after(async () => {
  await context?.close();
  await served?.close();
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

test('a switcher follows its variable, and shows its first case for a value no case has', async () => {
  const { page, problems } = await open('switcher_page');
  const opacity = (text) => page.locator('span', { hasText: text })
    .evaluate((element) => getComputedStyle(element).opacity);
  const wrapperOpacity = () => page.locator('[data-tovik-case="first"]')
    .evaluate((element) => getComputedStyle(element.parentElement).opacity);
  // The cases fade, so wait for the fade to end.
  const settled = (shown, hidden) => page.waitForFunction(([on, off]) => {
    const spans = [...document.querySelectorAll('span')];
    const seen = (text) => getComputedStyle(spans.find((span) => span.textContent === text)).opacity;
    return seen(on) === '1' && seen(off) === '0';
  }, [shown, hidden]);
  assert.equal(await opacity('First case'), '1');
  assert.equal(await opacity('Second case'), '0');
  await page.locator('button', { hasText: 'Next' }).click();
  await settled('Second case', 'First case');
  assert.equal(await wrapperOpacity(), '1');
  await page.locator('button', { hasText: 'Elsewhere' }).click();
  await settled('First case', 'Second case');
  // An indexed stack counts the whole part of a fractional index, at once.
  assert.equal(await opacity('Step zero'), '1');
  await page.locator('button', { hasText: 'Half step' }).click();
  assert.equal(await opacity('Step one'), '1');
  assert.equal(await opacity('Step zero'), '0');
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

test('a storage-backed counter keeps its value over a reload', async () => {
  // Served over HTTP: Chromium runs every file page in one process, where a second page reads
  // that process's copy of the store and not the browser's. Over HTTP a new page has a process of
  // its own, which reads the browser's store.
  {
    const page = await context.newPage();
    const problems = [];
    page.on('console', (message) => { if (message.type() === 'error') problems.push(`console: ${message.text()}`); });
    page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
    await page.goto(served.url('storage_page'), { waitUntil: 'load' });
    const text = page.locator('span', { hasText: 'Visits:' });
    // A page's storage writes reach the browser's store after the page has them; a reload that
    // comes first reads the older value. So each reload waits until another page of the origin,
    // in its own process, reads what this page wrote: only then does the browser's store hold it.
    const stored = async (value) => {
      await page.waitForFunction((expected) => localStorage.getItem('visits') === expected, value);
      const witness = await context.newPage();
      // Any page of the origin will do (its storage is the origin's): the counter stores nothing.
      await witness.goto(served.url('counter_page'), { waitUntil: 'load' });
      await witness.waitForFunction((expected) => localStorage.getItem('visits') === expected, value,
        { timeout: 120000 });
      await witness.close();
    };
    const shown = (value) => page.waitForFunction((expected) => [...document.querySelectorAll('span')]
      .some((span) => span.textContent === expected), value);
    await page.evaluate(() => localStorage.removeItem('visits'));
    await stored(null);
    await page.reload({ waitUntil: 'load' });
    assert.equal(await text.textContent(), 'Visits: 0');
    // The first run stores the initial value at once.
    assert.equal(await page.evaluate(() => localStorage.getItem('visits')), '0');
    await page.locator('button').click();
    await page.locator('button').click();
    assert.equal(await text.textContent(), 'Visits: 2');
    await stored('2');
    await page.reload({ waitUntil: 'load' });
    await shown('Visits: 2');
    assert.equal(await text.textContent(), 'Visits: 2');
    assert.equal(await page.evaluate(() => JSON.parse(localStorage.getItem('#tovik/storageKeys'))
      .includes('visits')), true);
    assert.deepEqual(problems, []);
    await page.close();
  }
});
