// The element gallery in Chromium: its DOM and computed styles at a phone and a desktop width
// against reviewed snapshots, and the interactive elements driven as a person would.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, readFileSync, writeFileSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';
import { launchBrowser, openPage, servePages } from './browser_support.mjs';

const pagesDir = process.env.TOVIK_E2E_PAGES;
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');
const snapshots = path.join(path.dirname(fileURLToPath(import.meta.url)), '../tests/data/e2e/snapshots');
const styleNames = ['display', 'position', 'color', 'background-color', 'font-size', 'font-weight', 'opacity'];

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

// Every element below the body in document order: its tag, box and the computed styles above.
async function domSnapshot(page) {
  return page.evaluate((names) => [...document.body.querySelectorAll('*')]
    .filter((element) => element.tagName !== 'SCRIPT')
    .map((element) => {
      const box = element.getBoundingClientRect();
      const style = getComputedStyle(element);
      return {
        tag: element.tagName.toLowerCase(),
        box: [box.x, box.y, box.width, box.height].map((value) => Math.round(value * 10) / 10),
        style: Object.fromEntries(names.map((name) => [name, style.getPropertyValue(name)])),
      };
    }), styleNames);
}

// The snapshot once two in a row, a frame pair apart, agree: on a busy machine the fitted boxes'
// resize observers can run a few frames after load.
async function settledDomSnapshot(page) {
  let last = await domSnapshot(page);
  for (let i = 0; i < 20; i += 1) {
    await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
    const next = await domSnapshot(page);
    if (JSON.stringify(next) === JSON.stringify(last)) return next;
    last = next;
  }
  return last;
}

function assertDomSnapshot(file, actual) {
  if (process.env.TOVIK_E2E_UPDATE === '1') {
    writeFileSync(file, `${JSON.stringify(actual)}\n`);
    return;
  }
  assert.ok(existsSync(file), `no reviewed snapshot ${file}`);
  const expected = JSON.parse(readFileSync(file, 'utf8'));
  assert.equal(actual.length, expected.length, 'the same number of elements');
  expected.forEach((entry, index) => {
    const found = actual[index];
    assert.equal(found.tag, entry.tag, `element ${index}`);
    entry.box.forEach((value, edge) => assert.ok(Math.abs(found.box[edge] - value) < 0.5,
      `element ${index} (${entry.tag}): box ${found.box} against ${entry.box}`));
    assert.deepEqual(found.style, entry.style, `element ${index} (${entry.tag})`);
  });
}

for (const width of [400, 1280]) {
  test(`the gallery at ${width}px matches its reviewed DOM and styles`, async () => {
    // Under reduced motion the entrance animations are done at load, so the snapshot is stable.
    const { page, problems } = await openPage(browser.context, server.url('gallery'),
      { width, height: 800, reducedMotion: 'reduce' });
    assertDomSnapshot(path.join(snapshots, `gallery_${width}.json`), await settledDomSnapshot(page));
    assert.deepEqual(problems, []);
    await page.close();
  });
}

test('a slider follows a drag', async () => {
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  const slider = page.locator('input[type="range"]').first();
  await slider.scrollIntoViewIfNeeded();
  const box = await slider.boundingBox();
  await page.mouse.move(box.x + box.width / 2, box.y + box.height / 2);
  await page.mouse.down();
  await page.mouse.move(box.x + box.width - 1, box.y + box.height / 2, { steps: 8 });
  await page.mouse.up();
  assert.equal(await slider.inputValue(), '10');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a switch turns its bound value off everywhere it is read', async () => {
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  const visible = page.locator('span:text-is("Visible")');
  assert.equal(await visible.isVisible(), true);
  await page.locator('input[role="switch"]').first().click();
  assert.equal(await visible.isVisible(), false);
  // The checkbox and the other switch read the same value.
  assert.equal(await page.locator('input[type="checkbox"]:not([role])').isChecked(), false);
  assert.equal(await page.locator('input[role="switch"]').nth(1).isChecked(), false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a radio group keeps one choice', async () => {
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  const radios = page.locator('input[type="radio"]');
  assert.deepEqual([await radios.nth(0).isChecked(), await radios.nth(1).isChecked()], [true, false]);
  await radios.nth(1).click();
  assert.deepEqual([await radios.nth(0).isChecked(), await radios.nth(1).isChecked()], [false, true]);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a field rule fails on a bad value and passes once it is corrected', async () => {
  // The field checks itself as it is typed in; the page's own submit button is not used here.
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  const field = page.locator('input[name="email"]');
  const error = page.locator('form [data-tovik-error]');
  assert.equal(await error.isVisible(), false, 'a blank field is not checked');
  await field.fill('ada');
  assert.equal(await error.isVisible(), true);
  assert.notEqual((await error.textContent()).trim(), '');
  assert.ok(!(await error.textContent()).includes('No such validator'));
  await field.fill('ada@example.test');
  assert.equal(await error.isVisible(), false);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a form button submits through the form runtime without a page error', async () => {
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  const field = page.locator('input[name="email"]');
  await field.fill('ada');
  await page.locator('form button:has(span:text-is("Send"))').click();
  // A bad value keeps its message after the submit; the handler itself must not throw.
  assert.equal(await page.locator('form [data-tovik-error]').isVisible(), true);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a button press changes a bound text', async () => {
  const { page, problems } = await openPage(browser.context, server.url('gallery'));
  assert.equal(await page.locator('span:has-text("Count:")').first().textContent(), 'Count: 0');
  await page.locator('button:has(span:text-is("Add"))').click();
  assert.equal(await page.locator('span:has-text("Count:")').first().textContent(), 'Count: 1');
  assert.deepEqual(problems, []);
  await page.close();
});

test('an animated builder does not animate under reduced motion', async () => {
  const durationOf = async (reducedMotion) => {
    const { page } = await openPage(browser.context, server.url('gallery'), { reducedMotion });
    const duration = await page.locator('div[style*="cubic-bezier(0.175, 0.885, 0.32, 1.275)"]')
      .evaluate((element) => getComputedStyle(element).transitionDuration);
    await page.close();
    return duration;
  };
  assert.equal(await durationOf('no-preference'), '0.5s');
  assert.equal(await durationOf('reduce'), '1e-05s');
});
