// Opens a served page of the website preview in headless Chromium and checks the bridge script
// with the running studio:
//   node page_in_chromium.mjs DEBUG_ACCESS_FILE PAGE_URL_WITH_TOKEN
// The studio's inspection lists the page's elements; the page's screen facts carry its elements,
// their sources, its script errors, an overflow and a shaking element; in pick mode a click on
// "Welcome" reaches the studio; a highlight of an unknown id hides the overlay; a page whose socket
// the server drops comes back by itself; a dark appearance holds and is replayed after a reload; a new
// locale rewrites an open page's locale segment; a refused cross-origin fetch goes through the relay (whose proxy refuses this machine); a page
// of another loopback origin can neither read the site nor open the bridge.
import { chromium } from 'playwright-core';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
import { createServer } from 'node:http';
import { tmpdir } from 'node:os';
import path from 'node:path';

const [accessFile, pageUrl] = process.argv.slice(2);
const access = JSON.parse(readFileSync(accessFile, 'utf8'));
const flags = ['--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run',
  '--disable-background-networking', '--disable-component-update', '--disable-sync'];

function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exitCode = 1;
  throw new Error(why);
}

async function hook(name, parameters = {}) {
  const query = new URLSearchParams({ name, ...parameters });
  const answer = await fetch(`http://127.0.0.1:${access.port}/hook?${query}`, {
    headers: { Authorization: `Bearer ${access.token}` },
  });
  return answer.text();
}

// The studio may reload its pages itself (an appearance or locale change) just as we do, which
// can abort or detach a reload the protocol waits for; so the page reloads itself, and a new
// document (ours or the studio's) that has loaded is what is waited for.
async function reloadPage(page) {
  await page.evaluate(() => { window.__beforeReload = true; location.reload(); }).catch(() => {});
  await until('the page to load again', () =>
    page.evaluate(() => !window.__beforeReload && document.readyState === 'complete'));
}

async function until(what, check, seconds = 30) {
  const deadline = Date.now() + seconds * 1000;
  for (;;) {
    try {
      if (await check()) return;
    } catch {}
    if (Date.now() > deadline) fail(what);
    await new Promise((resolve) => setTimeout(resolve, 200));
  }
}

const profile = mkdtempSync(path.join(tmpdir(), 'tovik-web-preview-chromium-'));
const context = await chromium.launchPersistentContext(profile, {
  executablePath: process.env.TOVIK_CHROMIUM ?? '/usr/bin/chromium',
  headless: true,
  args: flags,
  viewport: { width: 800, height: 600 },
});
// Each page's bridge socket, kept where the check can see whether it is open.
await context.addInitScript(() => {
  const Native = window.WebSocket;
  window.WebSocket = class extends Native {
    constructor(...args) {
      super(...args);
      if (String(args[0]).endsWith('/_bridge')) window.__tovikBridgeSocket = this;
    }
  };
});
const bridged = (page) =>
  page.evaluate(() => !!window.__tovikBridgeSocket && window.__tovikBridgeSocket.readyState === 1);
// A message as the studio sends it over the bridge, handed to the page's own handler.
const fromStudio = (page, message) =>
  page.evaluate((text) => window.__tovikBridgeSocket.onmessage({ data: text }), JSON.stringify(message));
const overlayShown = (page) => page.evaluate(() => {
  const overlay = [...document.body.children].find((element) => element.style.zIndex === '2147483646');
  return overlay ? overlay.style.display : 'none';
});
try {
  const page = await context.newPage();
  const loaded = await page.goto(pageUrl);
  if (loaded.status() !== 200) fail(`the page answered ${loaded.status()}`);
  if (new URL(page.url()).searchParams.has('tovik_ticket')) fail('the ticket stayed in the address');

  // Its own socket, not the server's count: the web view's page is on the bridge already.
  await until('the studio to inspect the page over the bridge', async () => {
    if (!(await bridged(page))) return false;
    const state = JSON.parse(await hook('preview.state'));
    return state.web && state.nodes.length >= 2;
  });

  const facts = await page.evaluate(() => window.__tovikFacts());
  if (facts.v !== 1 || !Array.isArray(facts.root) || facts.n.length < 2) fail(`facts: ${JSON.stringify(facts)}`);
  const heading = facts.n.find((node) => (node.t || '').includes('Home heading'));
  if (!heading || !Array.isArray(heading.s) || heading.s[0] !== 'home.tovik' || !Array.isArray(heading.ts))
    fail(`no heading with its source and text style in the facts: ${JSON.stringify(facts.n)}`);
  await page.evaluate(() => setTimeout(() => { throw new Error('boom in the page'); }, 0));
  await until('the script error in the facts', async () =>
    (await page.evaluate(() => window.__tovikFacts().err || [])).some((text) => text.includes('boom in the page')));

  // A box wider than the page, and one that shakes.
  await page.evaluate(() => {
    const wide = document.createElement('div');
    wide.setAttribute('data-tovik-src', 'home.tovik:0:1');
    wide.style.cssText = 'width:3000px;height:4px';
    document.body.appendChild(wide);
    const shaking = document.createElement('div');
    shaking.setAttribute('data-tovik-src', 'home.tovik:0:2');
    shaking.style.cssText = 'position:relative;width:20px;height:20px';
    document.body.appendChild(shaking);
    let flip = false;
    setInterval(() => { flip = !flip; shaking.style.left = flip ? '10px' : '0px'; }, 60);
  });
  await until('the overflow and the shaking box in the facts', async () => {
    const seen = await page.evaluate(() => window.__tovikFacts());
    return seen.dw > seen.root[0] && typeof seen.dwn === 'number' && seen.sh >= 1 && typeof seen.shn === 'number';
  });

  // A highlight of a marked element shows the overlay; an id naming none (e99) hides it.
  await until('the page on the bridge', () => bridged(page));
  await fromStudio(page, { type: 'highlight', id: 'e0' });
  if ((await overlayShown(page)) !== 'block') fail('the highlight of e0 showed no overlay');
  await fromStudio(page, { type: 'highlight', id: 'e99' });
  if ((await overlayShown(page)) !== 'none') fail('a highlight of e99 left the overlay shown');

  // A frame over the bridge's bound makes the server close the socket (1009); the page comes
  // back by itself on a new one.
  await page.evaluate(() => {
    window.__droppedSocket = window.__tovikBridgeSocket;
    window.__droppedSocket.addEventListener('close', (event) => { window.__droppedCode = event.code; });
    window.__droppedSocket.send('x'.repeat(5 * 1024 * 1024));
  });
  await until('the server to close the oversized socket', () => page.evaluate(() => window.__droppedCode === 1009));
  await until('the page to reconnect', () => page.evaluate(() =>
    window.__tovikBridgeSocket !== window.__droppedSocket && window.__tovikBridgeSocket.readyState === 1));

  // Appearance, live and replayed to a page that connects again.
  if (await page.evaluate(() => !!window.R$theme)) fail('the fixture page has a theme runtime');
  await hook('preview.action', { action: 'preview:brightness:dark' });
  await until('the dark appearance', () => page.evaluate(() => document.documentElement.getAttribute('data-theme') === 'dark'));
  await reloadPage(page);
  await until('the dark appearance replayed', () => page.evaluate(() => document.documentElement.getAttribute('data-theme') === 'dark'));
  await hook('preview.action', { action: 'preview:brightness:light' });
  await until('the light appearance', () => page.evaluate(() => document.documentElement.getAttribute('data-theme') === 'light'));

  // A new locale rewrites the locale segment of an open page's address.
  const origin = new URL(page.url()).origin;
  const localised = await context.newPage();
  if ((await localised.goto(`${origin}/ru/home`)).status() !== 200) fail('/ru/home was not served');
  // Its own socket, not the server's count: the first page's socket from before its reload may
  // still be listed until its close arrives.
  await until('the localised page on the bridge', () => bridged(localised));
  // The new locale reloads the page; the next change reaches only its new document once that is
  // on the bridge.
  await localised.evaluate(() => { window.__beforeLocale = true; });
  await hook('preview.action', { action: 'preview:locale:ru' });
  await until('the localised page reloaded and on the bridge again', async () =>
    (await localised.evaluate(() => !window.__beforeLocale && document.readyState === 'complete')) &&
    bridged(localised));
  await hook('preview.action', { action: 'preview:locale:en' });
  await until('the locale segment rewritten', async () => new URL(localised.url()).pathname === '/en/home');
  await localised.close();
  await reloadPage(page);
  await until('the page on the bridge after the reloads', () => bridged(page));

  // A refused fetch of another origin is sent again through the relay.
  const relayed = await page.evaluate(async () => {
    const answer = await fetch('http://127.0.0.1:9/none');
    return { status: answer.status, text: await answer.text(), proxied: window.__tovikProxied };
  });
  if (relayed.status !== 403 || relayed.text !== 'proxy: not a public address' ||
      JSON.stringify(relayed.proxied) !== JSON.stringify(['http://127.0.0.1:9']))
    fail(`the relay: ${JSON.stringify(relayed)}`);

  // A page of another origin on this machine.
  const site = origin;
  const foreign = createServer((_, response) => response.end('<!doctype html><title>other</title>'));
  await new Promise((resolve) => foreign.listen(0, '127.0.0.1', resolve));
  try {
    const other = await context.newPage();
    await other.goto(`http://localhost:${foreign.address().port}/`);
    const tried = await other.evaluate(async (origin) => {
      const read = await fetch(`${origin}/home`, { credentials: 'include' }).then(() => 'read', (e) => e.name);
      const proxy = await fetch(`${origin}/__tovik_proxy/http%3A%2F%2Fexample.org%2F`, { credentials: 'include' })
        .then(() => 'read', (e) => e.name);
      const bridge = await new Promise((resolve) => {
        const socket = new WebSocket(origin.replace('http', 'ws') + '/_bridge');
        socket.onopen = () => resolve('open');
        socket.onclose = (event) => resolve(`closed ${event.code}`);
      });
      return { read, proxy, bridge };
    }, site);
    if (tried.read !== 'TypeError' || tried.proxy !== 'TypeError' || tried.bridge !== 'closed 1006')
      fail(`another origin reached the site: ${JSON.stringify(tried)}`);
    await other.close();
  } finally {
    foreign.close();
  }

  await hook('preview.action', { action: 'preview:select' });
  await until('pick mode in the page', () => page.evaluate(() => document.body.style.cursor === 'crosshair'));
  await page.getByText('Welcome', { exact: true }).click();
  await until('the pick to reach the studio', async () =>
    /"activeFile":"[^"]*\/tovik\/home\.tovik".*"caret":\{"line":3,/.test(await hook('studio.state')));
  await hook('preview.action', { action: 'preview:select' });
  console.log('chromium: tree, facts, e99, reconnect, appearance and replay, locale rewrite, relay, foreign origins refused, a pick reached the studio');
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
