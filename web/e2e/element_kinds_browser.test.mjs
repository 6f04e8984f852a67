// The compiled element kinds in Chromium: a cross-fade that switches halves, a layout box that
// follows the window, a box whose height eases, buttons in a build-time repeat that change a
// count shown outside it, list rows that keep their own element, a bound button colour, and
// Escape that never leaves the page.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { launchBrowser, openPage, servePages } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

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

const opacityOf = (page, text) => page.locator(`#crossfade > div:has-text("${text}")`)
  .evaluate((element) => getComputedStyle(element).opacity);

test('a cross-fade switches its halves and a bound colour follows its variable', async () => {
  const { page, problems } = await openPage(browser.context, server.url('element_kinds_page'));
  assert.equal(await opacityOf(page, 'First half'), '1');
  assert.equal(await opacityOf(page, 'Second half'), '0');
  const tint = () => page.locator('button:has-text("Tinted")').evaluate((element) => getComputedStyle(element).backgroundColor);
  assert.equal(await tint(), 'rgb(204, 0, 0)');
  await page.locator('button:has-text("Switch")').click();
  // The two halves' transitions may end a frame apart: wait for both, not only the one coming in.
  await page.waitForFunction(() => {
    const halves = [...document.querySelectorAll('#crossfade > div')];
    const opacity = (text) => getComputedStyle(halves.find((half) => half.textContent.includes(text))).opacity;
    return opacity('Second half') === '1' && opacity('First half') === '0';
  });
  assert.equal(await opacityOf(page, 'First half'), '0');
  assert.equal(await tint(), 'rgb(0, 0, 204)');
  assert.deepEqual(problems, []);
  await page.close();
});

test('an animated size grows through the heights between', async () => {
  const { page, problems } = await openPage(browser.context, server.url('element_kinds_page'));
  const height = () => page.locator('#grow').evaluate((element) => element.getBoundingClientRect().height);
  const start = await height();
  assert.ok(Math.abs(start - 40) < 1, `starts at ${start}`);
  // Pressed and sampled inside the page, so no round trip eats into the 600 ms transition.
  const between = await page.evaluate(() => new Promise((resolve) => {
    const box = document.querySelector('#grow');
    const seen = [];
    const started = performance.now();
    const sample = () => {
      seen.push(box.getBoundingClientRect().height);
      if (performance.now() - started < 2000) requestAnimationFrame(sample);
      else resolve(seen);
    };
    [...document.querySelectorAll('button')].find((button) => button.textContent.includes('Switch')).click();
    requestAnimationFrame(sample);
  }));
  assert.ok(between.some((value) => value > 41 && value < 159), `heights ${between.join(', ')}`);
  assert.ok(Math.abs(between[between.length - 1] - 160) < 1, 'ends at the new height');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a layout box shows the branch of its own width as the window narrows', async () => {
  const { page, problems } = await openPage(browser.context, server.url('element_kinds_page'), { width: 900 });
  const shown = () => page.locator('#layout span, #layout div').evaluateAll((elements) => elements
    .filter((element) => element.children.length === 0 && getComputedStyle(element).display !== 'none')
    .map((element) => element.textContent));
  assert.deepEqual(await shown(), ['Wide layout']);
  await page.setViewportSize({ width: 500, height: 600 });
  await page.waitForFunction(() => document.querySelector('#layout').textContent.includes('Narrow'));
  assert.deepEqual(await shown(), ['Narrow layout']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('buttons built by a repeat change a count shown outside it', async () => {
  const { page, problems } = await openPage(browser.context, server.url('element_kinds_page'));
  assert.equal((await page.getByText(/^Taps: /).textContent()).trim(), 'Taps: 0');
  await page.locator('#repeat button').nth(1).click();
  await page.locator('#repeat button').nth(2).click();
  assert.equal((await page.getByText(/^Taps: /).textContent()).trim(), 'Taps: 2');
  assert.deepEqual(problems, []);
  await page.close();
});

test('list rows keep their own element: the picture shows and the button is a button', async () => {
  const { page, problems } = await openPage(browser.context, server.url('element_kinds_page'));
  const picture = page.locator('#mixed > li img');
  assert.equal(await picture.count(), 1);
  // The row stretches it across the list; it keeps its own height.
  const size = await picture.evaluate((element) => [element.complete, element.naturalWidth, element.getBoundingClientRect().height]);
  assert.deepEqual(size, [true, 1, 40]);
  const button = page.locator('#mixed > li > button');
  assert.equal(await button.count(), 1);
  await button.click();
  assert.equal((await page.getByText(/^Taps: /).textContent()).trim(), 'Taps: 1');
  assert.deepEqual(problems, []);
  await page.close();
});

test('Escape in a field with no dialog open leaves the page and the text alone', async () => {
  // Another page first, so that going back would have somewhere to go.
  const { page, problems } = await openPage(browser.context, server.url('counter_page'));
  await page.goto(server.url('element_kinds_page'));
  const address = page.url();
  const field = page.locator('input:not([type=checkbox]):not([type=radio]):not([type=range]), textarea').first();
  await field.fill('kept words');
  await field.press('Escape');
  await page.waitForTimeout(300);
  assert.equal(page.url(), address);
  assert.equal(await field.inputValue(), 'kept words');
  assert.deepEqual(problems, []);
  await page.close();
});
