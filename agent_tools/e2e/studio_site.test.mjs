// The served website of the running studio's preview, as an outside agent sees it: the whole page
// at the preview's width, one component on a page of its own that the site forgets afterwards,
// and the site in the agent's own browser, which the studio admits by the preview's cookie.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';
import { decodePng, near } from './png_pixels.mjs';

let client;

before(async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => client?.close());

const call = async (name, args = {}) => client.callTool({ name, arguments: args });
const pictureOf = (result) => {
  assert.equal(result.isError, false, textOf(result));
  assert.equal(result.content[0].type, 'image');
  assert.equal(result.content[0].mimeType, 'image/png');
  return decodePng(Buffer.from(result.content[0].data, 'base64'));
};
// A column of the picture, every 100 px, for the messages of failed checks.
const column = (picture, x) => Array.from({ length: Math.ceil(picture.height / 100) }, (_, i) => `${i * 100}:${picture.at(x, i * 100)}`).join(' ');
const red = [255, 0, 0];
const blue = [0, 0, 255];

// The preview's address and the request headers that carry the server's cookie, traded for a
// one-use address as a browser outside the studio trades it.
async function servedSite() {
  const access = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik/debug-control.json'), 'utf8'));
  const response = await fetch(`http://127.0.0.1:${access.port}/hook?name=preview.ticket`,
    { headers: { Authorization: `Bearer ${access.token}` } });
  const oneUse = new URL(await response.text());
  const traded = await fetch(oneUse, { redirect: 'manual' });
  assert.equal(traded.status, 303);
  const cookie = traded.headers.get('set-cookie').split(';')[0];
  return { root: `http://localhost:${oneUse.port}/`, headers: { Cookie: cookie } };
}

test('the whole served page at the preview\'s width, however tall, whatever the ratio', async () => {
  const shot = await call('tovik_screenshot_preview', { fullPage: true, pixelRatio: 3 });
  assert.equal(shot.content.length, 2, JSON.stringify(shot).slice(0, 300));
  const width = Number(textOf(shot).match(/^The whole page at (\d+) px wide, as a fresh visitor sees it\.$/)?.[1]);
  assert.ok(width > 0, textOf(shot));
  const page = pictureOf(shot);
  assert.equal(page.width, width);
  assert.ok(page.height >= 2000, `the page is ${page.width}×${page.height}`);
  assert.ok(near(page.at(width >> 1, 150), red), column(page, width >> 1));
  assert.ok(near(page.at(width >> 1, 1900), blue), column(page, width >> 1));
  const narrow = await call('tovik_screenshot_preview', { fullPage: true, width: 390.4 });
  assert.equal(pictureOf(narrow).width, 390);
  assert.ok(textOf(narrow).startsWith('The whole page at 390 px wide'), textOf(narrow));
});

test('a component on a page of its own, gone from the site afterwards', async () => {
  const shown = await call('tovik_preview_component',
    { source: 'Container height: 1200 color: 0xFF0000FF\n  Text "Only for the capture"\n', width: 390 });
  const page = pictureOf(shown);
  assert.equal(page.width, 390);
  assert.ok(page.height >= 1200, `the page is ${page.width}×${page.height}`);
  assert.ok(near(page.at(195, 1100), blue), `${page.at(195, 1100)}`);
  assert.equal(shown.content[1].text, 'Rendered the given page at 390 px wide, whole height.');
  const site = await servedSite();
  const after = await fetch(`${site.root}_component_preview`, { headers: site.headers });
  assert.ok(!(await after.text()).includes('Only for the capture'), 'the component page outlived its capture');
});

test('the agent\'s browser opens the served site and takes it whole', async () => {
  const opened = await call('tovik_browser_open', { preview: true, width: 800, height: 600 });
  assert.equal(opened.isError, false, textOf(opened));
  assert.match(textOf(opened), /^Page: .* — http:\/\/localhost:\d+\/.*\nViewport: 800×600, document height: \d+px$/);
  const height = Number(textOf(opened).match(/document height: (\d+)px/)[1]);
  assert.ok(height >= 2000, textOf(opened));
  const whole = decodePng(Buffer.from((await call('tovik_browser_screenshot', { fullPage: true })).content[0].data, 'base64'));
  assert.deepEqual([whole.width, whole.height], [800, height]);
  assert.ok(near(whole.at(400, 150), red), `${whole.at(400, 150)}`);
  assert.ok(near(whole.at(400, 1900), blue), `${whole.at(400, 1900)}`);
});
