// Loads the hostile fixture project's pages in Debian's Chromium as the preview server would
// serve them, and checks that nothing the project's files carry runs as script, adds a style
// rule, reads a file from outside the project, or sends the browser to another host.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, statSync } from 'node:fs';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const hostileDir = process.env.TOVIK_E2E_HOSTILE;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(hostileDir, 'TOVIK_E2E_HOSTILE names the folder of the rendered hostile site');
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

const types = { '.html': 'text/html', '.css': 'text/css', '.png': 'image/png' };

function fileFor(urlPath) {
  const relative = decodeURIComponent(urlPath).replace(/^\/+/, '');
  for (const base of [path.join(hostileDir, 'www'), path.join(hostileDir, 'project')]) {
    let file = path.join(base, relative);
    if (!file.startsWith(base)) return null;
    if (existsSync(file) && statSync(file).isDirectory()) file = path.join(file, 'index.html');
    if (existsSync(file) && statSync(file).isFile()) return file;
  }
  return null;
}

let browser;
let profile;
// Every address the pages asked for on a host other than the site's.
const elsewhere = [];

before(async () => {
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  browser = await chromium.launchPersistentContext(profile, { executablePath, headless: true, args: flags });
  await browser.route('**/*', (route) => {
    const url = new URL(route.request().url());
    if (url.origin !== origin) {
      elsewhere.push(url.href);
      return route.abort();
    }
    const file = fileFor(url.pathname);
    if (!file) return route.fulfill({ status: 404, contentType: 'text/html', body: '<!doctype html><title>404</title>' });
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

async function open(address) {
  const page = await browser.newPage();
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  page.on('dialog', (dialog) => {
    problems.push(`dialog: ${dialog.message()}`);
    dialog.dismiss();
  });
  await page.goto(`${origin}${address}`, { waitUntil: 'load' });
  // Error handlers of broken images run after the load event.
  await page.waitForTimeout(200);
  return { page, problems };
}

// What an injection would have left behind.
async function traces(page) {
  return page.evaluate(() => {
    const rules = [];
    const walk = (list) => {
      for (const rule of list) {
        if (rule.cssRules) walk(rule.cssRules);
        if (!rule.style) continue;
        // The values the hostile theme tries to set page-wide.
        const style = rule.style;
        if (style.getPropertyValue('opacity') === '0.5'
          || style.getPropertyValue('visibility') === 'hidden' || style.getPropertyValue('--q')
          || style.getPropertyValue('--w')) rules.push(rule.cssText);
      }
    };
    for (const sheet of document.styleSheets) walk(sheet.cssRules);
    const root = getComputedStyle(document.documentElement);
    return {
      injected: window.__tovikInjected ?? null,
      images: document.querySelectorAll('img').length,
      opacity: root.opacity,
      visibility: root.visibility,
      rules,
    };
  });
}

const clean = { injected: null, images: 0, opacity: '1', visibility: 'visible', rules: [] };

describe('the hostile site', () => {
  for (const address of ['/', '/ru/', '/link', '/imports_link', '/svg/']) {
    test(`${address} runs no injected script and adds no injected rule`, async () => {
      const { page, problems } = await open(address);
      assert.deepEqual(await traces(page), clean);
      assert.deepEqual(problems, []);
      assert.equal(await page.evaluate(() => document.body.innerText.includes('outside secret')), false);
      await page.close();
    });
  }

  test('the head links the one favicon whose name is an address, and the theme keeps its sound values',
    async () => {
      const { page } = await open('/');
      const head = await page.evaluate(() => ({
        icons: [...document.querySelectorAll('link[rel=icon]')].map((link) => link.getAttribute('href')),
        alternates: [...document.querySelectorAll('link[rel=alternate]')].map((link) => link.hreflang),
        primary: getComputedStyle(document.documentElement).getPropertyValue('--primary').trim(),
        structured: JSON.parse(document.querySelector('script[type="application/ld+json"]').text)['@graph'][1].name,
      }));
      assert.deepEqual(head, {
        icons: ['/data/images/favicon/icon-64.png'],
        alternates: ['en', 'ru', 'x-default'],
        primary: '#112233',
        structured: 'Hostile "</script><img src=x onerror=window.__tovikInjected=1>',
      });
      await page.close();
    });

  test('site paths written with backslashes stay on the site', async () => {
    const targets = [
      ['a:text-is("Literal")', '/evil.example/literal'],
      ['button:has-text("From state")', '/evil.example/from-state'],
      ['a:text-is("Rooted")', '/evil.example/hint'],
    ];
    for (const [selector, expected] of targets) {
      const { page } = await open('/');
      await Promise.all([page.waitForURL(`${origin}${expected}`), page.locator(selector).click()]);
      await page.close();
    }
    assert.deepEqual(elsewhere, []);
  });

  test('the renders reported what they left out', () => {
    const warnings = JSON.parse(readFileSync(path.join(hostileDir, 'warnings.json'), 'utf8'))['/'];
    const codes = new Set(warnings.map((warning) => warning.code));
    assert.deepEqual([...codes].sort(), ['web_file_name', 'web_theme_value']);
    const refused = warnings.filter((warning) => warning.code === 'web_file_name').map((warning) => warning.message);
    assert.equal(refused.length, 2, refused.join('\n'));
  });

  test('the pictures keep their drawing and lose everything else', async () => {
    const { page } = await open('/svg/');
    const found = await page.evaluate(() => ({
      svgs: document.querySelectorAll('svg').length,
      drawing: document.querySelectorAll('svg rect, svg circle, svg text').length,
      foreign: document.querySelectorAll('foreignObject, iframe, style, base, meta[http-equiv], svg script, set, animate')
        .length,
      handlers: [...document.querySelectorAll('svg, svg *')].filter((element) =>
        [...element.attributes].some((attribute) => attribute.name.startsWith('on'))).length,
    }));
    assert.deepEqual(found, { svgs: 5, drawing: 5, foreign: 0, handlers: 0 });
    await page.close();
  });
});
