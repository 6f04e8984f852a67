// Application structure in Chromium: a scaffold with its bars, list and floating button; a
// size-class switcher at the band limits without script; a dialog opened from a button and
// closed again; a pinned sliver app bar while its scroll view scrolls.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { readFileSync } from 'node:fs';
import { assertSnapshot, boxesOf, launchBrowser, openPage, servePages } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');
const snapshots = path.join(path.dirname(fileURLToPath(import.meta.url)), '../tests/data/e2e/snapshots');

let browser;
let server;
before(async () => {
  browser = await launchBrowser();
  server = await servePages(pagesDir);
});
after(async () => {
  await browser?.close();
  await server?.close();
});

test('the scaffold frames its app bar, list, navigation bar and floating button', async () => {
  const { page, problems } = await openPage(browser.context, server.url('scaffold_page'), { width: 400, height: 800 });
  const boxes = await boxesOf(page, [
    'header#bar', 'main', '#list', '#list > li:nth-child(3) > span', 'nav#nav', 'nav#nav > button:nth-child(2)',
    'button.rbtn:has([data-icon="add_baseline"])',
  ]);
  // The frame fills the viewport: the bar on top, the navigation bar at the foot.
  assert.equal(boxes['header#bar'].y, 0);
  assert.equal(boxes['header#bar'].height, 56);
  assert.equal(boxes['nav#nav'].y + boxes['nav#nav'].height, 800);
  assert.equal(boxes['main'].y, 56);
  assert.equal(boxes['main'].y + boxes['main'].height, boxes['nav#nav'].y);
  const fab = boxes['button.rbtn:has([data-icon="add_baseline"])'];
  assert.deepEqual([fab.x + fab.width, fab.y + fab.height], [380, 724]);
  assertSnapshot(path.join(snapshots, 'scaffold_boxes.json'), boxes);
  // A destination press runs the handler with its position; the page has no errors.
  await page.locator('nav#nav > button:nth-child(2)').click();
  assert.deepEqual(problems, []);
  await page.close();
});

test('a size-class switcher shows the case of the viewport band without script', async () => {
  // The page carries no script at all: the style sheet alone switches the cases.
  assert.ok(!readFileSync(path.join(pagesDir, 'sizeclass_page.html'), 'utf8').includes('<script'));
  const cases = [[599, 'Compact layout'], [600, 'Medium layout'], [1239, 'Medium layout'], [1240, 'Expanded layout']];
  for (const [width, shown] of cases) {
    const { page } = await openPage(browser.context, server.url('sizeclass_page'), { width, height: 400 });
    const visible = await page.evaluate(() => [...document.querySelectorAll('[data-tovik-case]')]
      .filter((element) => getComputedStyle(element).display !== 'none').map((element) => element.textContent));
    assert.deepEqual(visible, [shown], `at ${width}px`);
    await page.close();
  }
});

test('a dialog opens from a button and closes from its action', async () => {
  const { page, problems } = await openPage(browser.context, server.url('dialog_page'));
  const dialog = page.locator('[data-tovik-dialog="confirm"]');
  assert.equal(await dialog.isVisible(), false);
  await page.locator('button:has-text("Open")').click();
  assert.equal(await dialog.isVisible(), true);
  const card = await page.locator('[data-tovik-dialog] h1').boundingBox();
  assert.ok(card && Math.abs(card.x + card.width / 2 - 400) < 200, 'the card is centred');
  await page.locator('button:has-text("Close")').click();
  assert.equal(await dialog.isVisible(), false);
  // Escape closes an open dialog, and with none open does nothing.
  await page.locator('button:has-text("Open")').click();
  await page.keyboard.press('Escape');
  assert.equal(await dialog.isVisible(), false);
  const address = page.url();
  await page.keyboard.press('Escape');
  await page.waitForTimeout(200);
  assert.equal(page.url(), address);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a pinned sliver app bar stays at the top while its list scrolls under it', async () => {
  const { page, problems } = await openPage(browser.context, server.url('sliver_page'));
  const before = await boxesOf(page, ['#appbar', '#scroller', '[data-tovik-item="5"]']);
  assert.equal(before['#appbar'].height, 120);
  await page.locator('#scroller').evaluate((element) => { element.scrollTop = 400; });
  const after = await boxesOf(page, ['#appbar', '#scroller', '[data-tovik-item="5"]']);
  assert.equal(after['#appbar'].y, before['#scroller'].y, 'the bar sticks to the scroll view top');
  assert.equal(after['[data-tovik-item="5"]'].y, before['[data-tovik-item="5"]'].y - 400);
  assert.deepEqual(problems, []);
  await page.close();
});
