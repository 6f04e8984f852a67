// One headless Chromium for a test file, pages opened with their console problems recorded,
// and boxes checked against reviewed snapshots (TOVIK_E2E_UPDATE=1 rewrites a snapshot).
import assert from 'node:assert/strict';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// `fontConfig`: a fontconfig file the browser resolves its system fonts through, instead of the
// machine's. `deviceScaleFactor`: device pixels per CSS pixel of every page.
export async function launchBrowser({ fontConfig, deviceScaleFactor = 1 } = {}) {
  const profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium',
    headless: true,
    args: flags,
    viewport: { width: 800, height: 600 },
    deviceScaleFactor,
    ...(fontConfig ? { env: { ...process.env, FONTCONFIG_FILE: fontConfig } } : {}),
  });
  return {
    context,
    async close() {
      await context.close();
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The project icon font the pages link as /data/icons/MaterialIcons.otf, from Debian's package.
const iconFont = '/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf';

// Serves the compiled pages on the loopback interface, as the preview server would, so that
// root-relative addresses such as the icon font resolve. Only files inside the folder are served.
export async function servePages(folder) {
  const root = path.resolve(folder);
  const server = createServer((request, response) => {
    const address = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    // The browser asks for an icon the compiled pages do not declare.
    if (address === '/favicon.ico') {
      response.writeHead(204).end();
      return;
    }
    const file = address === '/data/icons/MaterialIcons.otf' ? iconFont : path.join(root, path.normalize(address));
    if (file !== iconFont && !file.startsWith(root + path.sep)) {
      response.writeHead(404).end();
      return;
    }
    try {
      const body = readFileSync(file);
      const type = file.endsWith('.html') ? 'text/html; charset=utf-8' : file.endsWith('.ttf') ? 'font/ttf'
        : 'application/octet-stream';
      response.writeHead(200, { 'content-type': type }).end(body);
    } catch {
      response.writeHead(404).end();
    }
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  const { port } = server.address();
  return {
    url: (name) => `http://127.0.0.1:${port}/${name}.html`,
    close: () => new Promise((resolve) => server.close(resolve)),
  };
}

export async function openPage(context, address, { width = 800, height = 600, reducedMotion = 'no-preference' } = {}) {
  const page = await context.newPage();
  await page.setViewportSize({ width, height });
  await page.emulateMedia({ reducedMotion });
  const problems = [];
  page.on('console', (message) => {
    if (message.type() === 'error') problems.push(`console: ${message.text()}`);
  });
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  page.on('requestfailed', (request) => problems.push(`request failed: ${request.url()}`));
  await page.goto(address, { waitUntil: 'load' });
  await page.evaluate(() => document.fonts.ready);
  // Fitted boxes scale from resize observers, which run within the next frames after load.
  await page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
  return { page, problems };
}

// The boxes of the selectors, rounded to a tenth of a pixel.
export async function boxesOf(page, selectors) {
  const out = {};
  for (const selector of selectors) {
    const found = await page.locator(selector).first().boundingBox();
    assert.ok(found, `${selector} has a box`);
    out[selector] = Object.fromEntries(Object.entries(found).map(([key, value]) => [key, Math.round(value * 10) / 10]));
  }
  return out;
}

// Compares with the reviewed snapshot within half a pixel per edge.
export function assertSnapshot(snapshotFile, actual) {
  if (process.env.TOVIK_E2E_UPDATE === '1' || !existsSync(snapshotFile)) {
    assert.ok(process.env.TOVIK_E2E_UPDATE === '1', `no reviewed snapshot ${snapshotFile}`);
    writeFileSync(snapshotFile, `${JSON.stringify(actual, null, 2)}\n`);
    return;
  }
  const expected = JSON.parse(readFileSync(snapshotFile, 'utf8'));
  assert.deepEqual(Object.keys(actual).sort(), Object.keys(expected).sort(), `${snapshotFile}: the same entries`);
  for (const [key, value] of Object.entries(expected)) {
    if (typeof value === 'object' && value && 'width' in value) {
      for (const edge of ['x', 'y', 'width', 'height']) {
        assert.ok(Math.abs(actual[key][edge] - value[edge]) < 0.5,
          `${key}: ${edge} is ${actual[key][edge]}, the snapshot has ${value[edge]}`);
      }
    } else {
      assert.deepEqual(actual[key], value, `${snapshotFile}: ${key}`);
    }
  }
}
