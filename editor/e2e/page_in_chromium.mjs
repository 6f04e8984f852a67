// Opens a served page of the website preview in headless Chromium and checks the bridge script
// with the running studio:
//   node page_in_chromium.mjs DEBUG_ACCESS_FILE PAGE_URL_WITH_TOKEN
// The studio's inspection lists the page's elements, the page's screen facts carry its
// elements, their sources and its script errors, and in pick mode a click on "Welcome" is
// sent to the studio (the caller checks where the code editor went).
import { chromium } from 'playwright-core';
import { mkdtempSync, readFileSync, rmSync } from 'node:fs';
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
try {
  const page = await context.newPage();
  const loaded = await page.goto(pageUrl);
  if (loaded.status() !== 200) fail(`the page answered ${loaded.status()}`);
  if (new URL(page.url()).searchParams.has('tovik_token')) fail('the token stayed in the address');

  await until('the studio to inspect the page over the bridge', async () => {
    const state = JSON.parse(await hook('preview.state'));
    return state.web && state.web.clients >= 1 && state.nodes.length >= 2;
  });

  const facts = await page.evaluate(() => window.__tovikFacts());
  if (facts.v !== 1 || !Array.isArray(facts.root) || facts.n.length < 2) fail(`facts: ${JSON.stringify(facts)}`);
  const heading = facts.n.find((node) => (node.t || '').includes('Home heading'));
  if (!heading || !Array.isArray(heading.s) || heading.s[0] !== 'home.tovik' || !Array.isArray(heading.ts))
    fail(`no heading with its source and text style in the facts: ${JSON.stringify(facts.n)}`);
  await page.evaluate(() => setTimeout(() => { throw new Error('boom in the page'); }, 0));
  await until('the script error in the facts', async () =>
    (await page.evaluate(() => window.__tovikFacts().err || [])).some((text) => text.includes('boom in the page')));

  await hook('preview.action', { action: 'preview:select' });
  await until('pick mode in the page', () => page.evaluate(() => document.body.style.cursor === 'crosshair'));
  await page.getByText('Welcome', { exact: true }).click();
  await until('the pick to reach the studio', async () =>
    /"activeFile":"[^"]*\/tovik\/home\.tovik".*"caret":\{"line":3,/.test(await hook('studio.state')));
  await hook('preview.action', { action: 'preview:select' });
  console.log('chromium: tree, facts with sources and errors, and a pick reached the studio');
} finally {
  await context.close();
  rmSync(profile, { recursive: true, force: true });
}
