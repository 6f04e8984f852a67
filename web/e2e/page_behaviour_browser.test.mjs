// Pages that act on their own in Chromium: lists whose rows the browser renders, a ticker, a
// form, records kept across reloads and tabs, and two data elements that read the same address.
// A loopback server started here serves the pages and the one JSON address they read.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { createServer } from 'node:http';
import path from 'node:path';
import { launchBrowser } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const seen = { counted: 0 };
let server;
let origin;
let browser;

before(async () => {
  server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname === '/api/counted') {
      seen.counted += 1;
      // A slow answer, so both readers ask while the first request is still open.
      setTimeout(() => {
        response.writeHead(200, { 'Content-Type': 'application/json' });
        response.end(JSON.stringify(['x', 'y']));
      }, 200);
      return;
    }
    try {
      const page = readFileSync(path.join(pagesDir, path.basename(url.pathname)));
      response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
      response.end(page);
    } catch {
      response.writeHead(404);
      response.end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  browser = await launchBrowser();
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
});

async function open(name) {
  const page = await browser.context.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  await page.goto(`${origin}/${name}.html`, { waitUntil: 'load' });
  return { page, problems };
}

const text = (page) => page.evaluate(() => document.body.textContent);

test('a client list renders its rows, guards their links and runs their actions', async () => {
  const { page, problems } = await open('client_list_page');
  const rows = page.locator('[data-tovik-list] > li');
  assert.equal(await rows.count(), 2);
  const links = page.locator('[data-tovik-list] a');
  assert.equal(await links.nth(0).getAttribute('href'), 'https://a.example/');
  assert.equal(await links.nth(0).getAttribute('target'), '_blank');
  // Data that would run script as an address becomes a blank page.
  assert.equal(await links.nth(1).getAttribute('href'), 'about:blank');
  assert.equal(await links.nth(1).textContent(), 'javascript:alert(1)');
  await page.locator('[data-tovik-list] button', { hasText: 'Pick' }).nth(1).click();
  assert.match(await text(page), /Picked: 1/);
  const first = await rows.nth(0).elementHandle();
  const second = await rows.nth(1).elementHandle();
  await page.locator('button', { hasText: 'Replace' }).click();
  assert.equal(await rows.count(), 3);
  assert.equal(await links.nth(2).getAttribute('href'), '/three');
  assert.equal(await links.nth(2).getAttribute('target'), null);
  // A row whose markup did not change stays the same element; a changed one is replaced.
  assert.equal(await first.evaluate((el) => el.isConnected), true);
  assert.equal(await second.evaluate((el) => el.isConnected), false);
  await page.locator('[data-tovik-list] button', { hasText: 'Pick' }).nth(2).click();
  assert.match(await text(page), /Picked: 2/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a ticker stops when its condition turns false', async () => {
  const { page, problems } = await open('ticker_page');
  await page.waitForFunction(() => document.body.textContent.includes('Ticks: 3'), null, { timeout: 5000 });
  await page.waitForTimeout(500);
  assert.match(await text(page), /Ticks: 3/);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a form validates, saves, clears and submits', async () => {
  const { page, problems } = await open('form_page');
  const field = page.locator('input[name="name"]');
  const press = (label) => page.locator('button', { hasText: label }).click();
  await press('Short');
  assert.equal(await field.inputValue(), 'Al');
  await press('Send');
  assert.match(await text(page), /Too short/);
  assert.match(await text(page), /Saved: none/);
  await press('Clear');
  assert.equal(await field.inputValue(), '');
  await press('Fill');
  assert.equal(await field.inputValue(), 'Ada');
  await press('Send');
  await page.waitForFunction(() => document.body.textContent.includes('Saved: Ada'));
  assert.doesNotMatch(await text(page), /Too short/);
  assert.equal(new URL(page.url()).pathname, '/form_page.html');
  assert.deepEqual(problems, []);
  await page.close();
});

test('records survive a reload, and two tabs keep each other\'s records', async () => {
  const { page: first, problems } = await open('records_tabs_page');
  await first.evaluate(() => localStorage.removeItem('_rec:tabs'));
  await first.reload({ waitUntil: 'load' });
  const add = (page) => page.locator('button', { hasText: 'Add' }).click();
  await add(first);
  assert.match(await text(first), /Notes: 1/);
  await first.reload({ waitUntil: 'load' });
  assert.match(await text(first), /Notes: 1/);
  const { page: second } = await open('records_tabs_page');
  assert.match(await text(second), /Notes: 1/);
  await add(second);
  // The first tab hears of the second tab's save and does not write over it.
  await first.waitForFunction(() => document.body.textContent.includes('Notes: 2'));
  await add(first);
  await second.waitForFunction(() => document.body.textContent.includes('Notes: 3'));
  const stored = await first.evaluate(() => JSON.parse(localStorage.getItem('_rec:tabs')));
  assert.equal(stored.length, 3);
  assert.equal(new Set(stored.map((record) => record.id)).size, 3);
  assert.deepEqual(problems, []);
  await first.close();
  await second.close();
});

test('two data elements reading one address share one request', async () => {
  seen.counted = 0;
  const { page, problems } = await open('shared_fetch_page');
  await page.waitForFunction(() => /First: x,y/.test(document.body.textContent)
    && /Second: x,y/.test(document.body.textContent));
  assert.equal(seen.counted, 1);
  assert.deepEqual(problems, []);
  await page.close();
});
