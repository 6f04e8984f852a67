// Loads the fixture site's pages in Debian's Chromium as the preview server would serve them,
// in light and in dark mode, and checks that the theme, the text font and the locale script
// reach the browser without console errors.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const siteDir = process.env.TOVIK_E2E_SITE;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(siteDir, 'TOVIK_E2E_SITE names the folder of the rendered site');
const origin = 'http://site.test';

const flags = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

const types = { '.html': 'text/html', '.css': 'text/css', '.ttf': 'font/ttf', '.otf': 'font/otf', '.png': 'image/png', '.ico': 'image/x-icon' };

// Rendered pages and style sheets first, then the project's own files (fonts, favicons).
function fileFor(urlPath) {
  const relative = decodeURIComponent(urlPath).replace(/^\/+/, '');
  for (const base of [path.join(siteDir, 'www'), path.join(siteDir, 'project')]) {
    let file = path.join(base, relative);
    if (!file.startsWith(base)) return null;
    if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (existsSync(file)) return file;
  }
  return null;
}

let browser;
let profile;
const requested = [];

before(async () => {
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  browser = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args: flags });
  await browser.route(`${origin}/**`, (route) => {
    const url = new URL(route.request().url());
    requested.push(url.pathname);
    const file = fileFor(url.pathname);
    if (!file) return route.fulfill({ status: 404, body: 'not found' });
    return route.fulfill({
      status: 200,
      contentType: types[path.extname(file).toLowerCase()] ?? 'application/octet-stream',
      body: readFileSync(file),
    });
  });
});

after(async () => {
  await browser?.close();
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(address, colorScheme) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.emulateMedia({ colorScheme });
  await page.goto(`${origin}${address}`, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  return { page, problems };
}

async function ambientOf(page) {
  return page.evaluate(() => {
    const root = getComputedStyle(document.documentElement);
    const body = getComputedStyle(document.body);
    return {
      lang: document.documentElement.lang,
      primary: root.getPropertyValue('--primary').trim(),
      scheme: root.colorScheme,
      bodyFont: body.fontFamily,
      margin: body.margin,
      interLoaded: [...document.fonts].some((face) => face.family.replace(/['"]/g, '') === 'Inter' && face.status === 'loaded'),
      text: document.body.innerText,
    };
  });
}

for (const [scheme, primary] of [['light', '#112233'], ['dark', '#eeeeee']]) {
  describe(`the site in ${scheme} mode`, () => {
    test('the entry page has its theme colours, body font and no errors', async () => {
      const { page, problems } = await open('/', scheme);
      const ambient = await ambientOf(page);
      assert.deepEqual(problems, []);
      assert.equal(ambient.lang, 'en');
      assert.equal(ambient.primary, primary);
      assert.equal(ambient.scheme, scheme);
      assert.ok(ambient.bodyFont.startsWith('Inter,'), ambient.bodyFont);
      assert.ok(ambient.interLoaded, 'the Inter face was fetched and loaded');
      assert.equal(ambient.margin, '0px');
      assert.match(ambient.text, /Hello/);
      await page.close();
    });

    test('the Russian page has its strings and the same theme', async () => {
      const { page, problems } = await open('/ru/about', scheme);
      const ambient = await ambientOf(page);
      assert.deepEqual(problems, []);
      assert.equal(ambient.lang, 'ru');
      assert.equal(ambient.primary, primary);
      assert.match(ambient.text, /Привет/);
      assert.ok(ambient.interLoaded, 'Cyrillic text loads the Inter face too');
      await page.close();
    });
  });
}

test('an explicit theme attribute wins over the colour scheme', async () => {
  const { page } = await open('/', 'dark');
  const primary = await page.evaluate(() => {
    document.documentElement.dataset.theme = 'light';
    return getComputedStyle(document.documentElement).getPropertyValue('--primary').trim();
  });
  assert.equal(primary, '#112233');
  await page.close();
});

test('the locale script switches between the prefixed and the bare address', async () => {
  const { page } = await open('/ru/about', 'light');
  const globals = await page.evaluate(() => ({ prefix: TOVIK_PREFIX, locales: TOVIK_LOCALES }));
  assert.deepEqual(globals, { prefix: '/ru', locales: { list: ['en', 'ru'], default: 'en' } });
  await Promise.all([page.waitForURL(`${origin}/about`), page.evaluate(() => tovikSetLocale('en'))]);
  await page.close();
  const { page: entry } = await open('/', 'light');
  await Promise.all([entry.waitForURL(`${origin}/ru/`), entry.evaluate(() => tovikSetLocale('ru'))]);
  await entry.close();
});

test('icons of a project without icon fonts are drawn with the studio font', async () => {
  const { page, problems } = await open('/icons', 'light');
  assert.deepEqual(problems, []);
  // The site answered the icon font address itself: the project folder has no such file.
  assert.ok(!existsSync(path.join(siteDir, 'project/data/icons/MaterialIcons.otf')));
  assert.ok(requested.includes('/data/icons/MaterialIcons.otf'));
  const loaded = await page.evaluate(() => [...document.fonts]
    .some((face) => face.family.replace(/['"]/g, '') === 'Material Icons' && face.status === 'loaded'));
  assert.ok(loaded, 'the Material Icons face loaded');
  // The same glyph drawn from the studio's own icon font file: the served picture must match it.
  const studioFont = readFileSync('/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf');
  for (const id of ['home', 'search']) {
    const icon = page.locator(`#${id}`);
    // The studio's font names its glyphs without a style suffix, so the page asks for the bare name.
    assert.equal(await icon.textContent(), id);
    const shown = await icon.screenshot();
    await page.evaluate(async ({ bytes, id: target }) => {
      const face = new FontFace('StudioIcons', new Uint8Array(bytes).buffer);
      await face.load();
      document.fonts.add(face);
      const element = document.getElementById(target);
      element.style.fontFamily = "'StudioIcons'";
    }, { bytes: [...studioFont], id });
    const reference = await icon.screenshot();
    assert.ok(shown.equals(reference), `${id}: the served glyph is the studio's`);
    // And it is a glyph: the same box with no icon in it looks different.
    await page.evaluate((target) => { document.getElementById(target).textContent = ''; }, id);
    assert.ok(!shown.equals(await icon.screenshot()), `${id}: the icon is not blank`);
  }
  await page.close();
});

