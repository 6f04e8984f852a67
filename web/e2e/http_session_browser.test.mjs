// HTTP data and sign-in sessions in Chromium against a loopback server started here: the server
// serves the compiled pages and a small JSON back end, so the pages fetch from their own origin
// and nothing in the page is mocked.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

const pagesDir = process.env.TOVIK_E2E_PAGES;
const executablePath = process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium';
assert.ok(pagesDir, 'TOVIK_E2E_PAGES names the folder of compiled pages');

const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

// What the back end saw, reset by each test.
const seen = { search: [], refresh: 0, login: 0, me: 0 };
// While set, search answers wait for it, so a test can look at the page between request and answer.
let searchHold = null;
// Access tokens the back end accepts; a refresh rotates the pair.
const tokens = { access: new Set(), refresh: new Set(), generation: 0, lifetime: 3600 };
// Session ids the cookie back end handed out.
const cookieSessions = new Set();

function json(response, status, body) {
  response.writeHead(status, { 'Content-Type': 'application/json' });
  response.end(JSON.stringify(body));
}

function readBody(request) {
  return new Promise((resolve) => {
    let text = '';
    request.on('data', (chunk) => { text += chunk; });
    request.on('end', () => { try { resolve(JSON.parse(text)); } catch { resolve({}); } });
  });
}

function issuePair(lifetime) {
  tokens.generation += 1;
  const pair = { access_token: `a${tokens.generation}`, refresh_token: `r${tokens.generation}`,
    expires_in: lifetime };
  tokens.access.add(pair.access_token);
  tokens.refresh.add(pair.refresh_token);
  return pair;
}

async function api(request, response, url) {
  if (url.pathname === '/api/items') return json(response, 200, ['a', 'b']);
  if (url.pathname === '/api/missing') return json(response, 404, { reason: 'gone' });
  if (url.pathname === '/api/search') {
    seen.search.push(url.searchParams.get('q'));
    if (searchHold) await searchHold;
    return json(response, 200, { q: url.searchParams.get('q') });
  }
  if (url.pathname === '/auth/login') {
    seen.login += 1;
    const body = await readBody(request);
    if (body.login !== 'ada' || body.password !== 'secret') return json(response, 401, {});
    return json(response, 200, issuePair(tokens.lifetime));
  }
  if (url.pathname === '/auth/refresh') {
    seen.refresh += 1;
    const body = await readBody(request);
    if (!tokens.refresh.delete(body.refresh_token)) return json(response, 401, {});
    // A slow answer, so a second tab asks while the first refresh is still open.
    await new Promise((resolve) => setTimeout(resolve, 300));
    return json(response, 200, issuePair(3600));
  }
  if (url.pathname === '/cookie/login') {
    const body = await readBody(request);
    if (body.login !== 'ada' || body.password !== 'secret') return json(response, 401, {});
    cookieSessions.add(`s${cookieSessions.size + 1}`);
    response.setHeader('Set-Cookie', [`sid=s${cookieSessions.size}; Path=/; HttpOnly`, 'csrf=c1; Path=/']);
    return json(response, 200, {});
  }
  if (url.pathname === '/cookie/me') {
    const sid = /(?:^|; )sid=([^;]*)/.exec(request.headers.cookie ?? '')?.[1];
    return cookieSessions.has(sid) ? json(response, 200, { name: 'Ada' }) : json(response, 401, {});
  }
  if (url.pathname === '/cookie/logout') {
    response.setHeader('Set-Cookie', ['sid=; Path=/; Max-Age=0', 'csrf=; Path=/; Max-Age=0']);
    return json(response, 200, {});
  }
  if (url.pathname === '/auth/me') {
    seen.me += 1;
    const bearer = (request.headers.authorization ?? '').replace(/^Bearer /, '');
    if (!tokens.access.has(bearer)) return json(response, 401, {});
    return json(response, 200, { name: 'Ada' });
  }
  return json(response, 404, {});
}

let server;
let origin;
let browser;
let profile;

before(async () => {
  server = createServer((request, response) => {
    const url = new URL(request.url, 'http://127.0.0.1');
    if (url.pathname.endsWith('.html')) {
      try {
        const page = readFileSync(path.join(pagesDir, path.basename(url.pathname)));
        response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
        response.end(page);
      } catch {
        response.writeHead(404);
        response.end();
      }
      return;
    }
    api(request, response, url).catch(() => { response.writeHead(500); response.end(); });
  });
  await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
  origin = `http://127.0.0.1:${server.address().port}`;
  profile = mkdtempSync(path.join(tmpdir(), 'tovik-chromium-'));
  browser = await chromium.launchPersistentContext(profile, {
    executablePath, headless: true, args: flags, viewport: { width: 800, height: 600 },
  });
});

after(async () => {
  await browser?.close();
  await new Promise((resolve) => (server ? server.close(resolve) : resolve()));
  if (profile) rmSync(profile, { recursive: true, force: true });
});

async function open(name) {
  const page = await browser.newPage();
  const problems = [];
  page.on('pageerror', (error) => problems.push(`exception: ${error.message}`));
  await page.goto(`${origin}/${name}.html`, { waitUntil: 'load' });
  return { page, problems };
}

const shown = (page, text) => page.locator('span', { hasText: text }).first().isVisible();

test('HTTP data goes from loading to ready, and a 404 reads as the error text', async () => {
  const { page, problems } = await open('http_data_page');
  await page.waitForFunction(() => document.body.textContent.includes('Items: a,b'));
  assert.equal(await shown(page, 'Items: a,b'), true);
  assert.equal(await shown(page, 'Loading items'), false);
  await page.waitForFunction(() => document.body.textContent.includes('Missing: Error: HttpData: HTTP 404'));
  assert.equal(await shown(page, 'Missing: Error: HttpData: HTTP 404'), true);
  assert.equal(await shown(page, 'Missing arrived'), false);
  assert.deepEqual(problems, []);
  await page.close();
});

// Changes made in one page task, so a loaded machine cannot stretch the gaps between them past the
// debounce the way separate key presses from the test can.
async function typeInOneTask(page, values) {
  await page.evaluate((texts) => {
    const field = document.querySelector('input');
    for (const text of texts) {
      field.value = text;
      field.dispatchEvent(new InputEvent('input', { bubbles: true, inputType: 'insertText', data: text.at(-1) }));
    }
  }, values);
}

async function until(condition) {
  while (!condition()) await new Promise((resolve) => setTimeout(resolve, 20));
}

test('a watched address sends one request per pause in typing', async () => {
  seen.search = [];
  const { page, problems } = await open('http_data_page');
  await page.waitForFunction(() => document.body.textContent.includes('Found: [object Object]'));
  assert.deepEqual(seen.search, ['']);
  let release;
  searchHold = new Promise((resolve) => { release = resolve; });
  await typeInOneTask(page, ['a', 'ab', 'abc']);
  await until(() => seen.search.length === 2);
  assert.equal(await shown(page, 'Busy: true'), true);
  release();
  searchHold = null;
  await page.waitForFunction(() => document.body.textContent.includes('Busy: false'));
  assert.deepEqual(seen.search, ['', 'abc']);
  await typeInOneTask(page, ['abcd']);
  await until(() => seen.search.length === 3);
  await page.waitForFunction(() => document.body.textContent.includes('Busy: false'));
  await page.waitForTimeout(300);
  assert.deepEqual(seen.search, ['', 'abc', 'abcd']);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a session signs in, keeps the pair over a reload and signs out', async () => {
  tokens.lifetime = 3600;
  const { page, problems } = await open('session_page');
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  assert.equal(await shown(page, 'Signed out'), true);
  await page.locator('button', { hasText: 'Sign in' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  assert.equal(await shown(page, 'Signed out'), false);
  const stored = await page.evaluate(() => localStorage.getItem('_sess:e2e:a'));
  assert.match(stored, /^a\d+$/);
  await page.reload({ waitUntil: 'load' });
  const meBefore = seen.me;
  await page.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  // A pair that lives long enough starts the page signed in without asking the back end.
  assert.equal(seen.me, meBefore);
  await page.locator('button', { hasText: 'Sign out' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  assert.equal(await page.evaluate(() => localStorage.getItem('_sess:e2e:a')), null);
  assert.deepEqual(problems, []);
  await page.close();
});

test('a cookie session signs in by cookie, keeps nothing in storage and signs out', async () => {
  const { page, problems } = await open('cookie_session_page');
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  await page.locator('button', { hasText: 'Sign in' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  assert.equal(await shown(page, 'Csrf: c1'), true);
  await page.reload({ waitUntil: 'load' });
  await page.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  const stored = () => Object.keys(localStorage).filter((k) => k.startsWith('_sess:'));
  assert.deepEqual(await page.evaluate(stored), []);
  await page.locator('button', { hasText: 'Sign out' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  assert.deepEqual(problems, []);
  await page.close();
});

test('a page with a cookie and a bearer session runs each by its own transport', async () => {
  const { page, problems } = await open('mixed_session_page');
  await page.waitForFunction(() => document.body.textContent.includes('Bearer: signedOut'));
  tokens.access.add('a-mixed');
  await page.evaluate(() => {
    localStorage.setItem('_sess:mixb:a', 'a-mixed');
    localStorage.setItem('_sess:mixb:r', 'r-mixed');
  });
  await page.reload({ waitUntil: 'load' });
  // Without a stored expiry the bearer session asks who holds the pair.
  await page.waitForFunction(() => document.body.textContent.includes('Bearer user: Ada'));
  assert.equal(await shown(page, 'Bearer: signedIn'), true);
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  await page.locator('button', { hasText: 'Sign in' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  assert.deepEqual(await page.evaluate(() => Object.keys(localStorage).filter((k) => k.startsWith('_sess:mixc'))), []);
  await page.locator('button', { hasText: 'Sign out' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  // Signing the cookie session out purges the answer cache only; the bearer pair stays.
  assert.equal(await page.evaluate(() => localStorage.getItem('_sess:mixb:a')), 'a-mixed');
  assert.deepEqual(problems, []);
  await page.close();
});

test('a bearer session refreshes before expiry, once for two tabs', async () => {
  // The pair expires 31 s ahead, so the refresh is due about one second after sign-in.
  tokens.lifetime = 31;
  seen.refresh = 0;
  const { page: first, problems } = await open('session_page');
  await first.waitForFunction(() => document.body.textContent.includes('Status: signedOut'));
  await first.locator('button', { hasText: 'Sign in' }).click();
  await first.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  const { page: second } = await open('session_page');
  await second.waitForFunction(() => document.body.textContent.includes('Signed in: Ada'));
  const rotated = () => localStorage.getItem('_sess:e2e:e') - Date.now() > 60000;
  await first.waitForFunction(rotated, null, { timeout: 10000 });
  await second.waitForTimeout(1500);
  assert.equal(seen.refresh, 1);
  assert.equal(await shown(first, 'Signed in: Ada'), true);
  assert.equal(await shown(second, 'Signed in: Ada'), true);
  assert.equal(await second.evaluate(() => localStorage.getItem('_sess:e2e:r')),
    await first.evaluate(() => localStorage.getItem('_sess:e2e:r')));
  tokens.lifetime = 3600;
  assert.deepEqual(problems, []);
  await first.close();
  await second.close();
});

test('lifecycle bodies run as registered, and an animated number reaches its end value', async () => {
  const { page, problems } = await open('lifecycle_page');
  // A body that writes what it reads runs once when it registers, not again from inside itself.
  await page.waitForFunction(() => document.body.textContent.includes('Hello: started'));
  assert.equal(await shown(page, 'Runs: 1'), true);
  assert.equal(await shown(page, 'Shown: 0'), true);
  await page.locator('button', { hasText: 'Go' }).click();
  await page.waitForFunction(() => document.body.textContent.includes('Shown: 10'), null, { timeout: 5000 });
  assert.deepEqual(problems, []);
  await page.close();
});
