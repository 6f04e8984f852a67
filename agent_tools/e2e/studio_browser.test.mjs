// The browser tools of the running studio, called the way an outside agent calls them, on a
// loopback site served here and on files inside and outside the project.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';
import { decodePng, near } from './png_pixels.mjs';

const project = process.env.TOVIK_E2E_PROJECT;
const outside = process.env.TOVIK_E2E_OUTSIDE;
let client;
let site;
let siteUrl;

const home = `<!doctype html><html><head><title>Reference</title><style>
body{margin:0} #top{height:300px;background:#ff0000} p{margin:0;height:20px}
#faq{display:none} #more{position:absolute;top:400px;left:10px;width:120px;height:40px}
</style></head><body><div id="top"></div><p>A page to look at</p>
<button id="more" onclick="document.getElementById('faq').style.display='block'">More</button>
<p id="faq">Answers unfold here</p><div style="height:2000px"></div></body></html>`;

before(async () => {
  site = http.createServer((request, response) => {
    response.writeHead(200, { 'Content-Type': 'text/html; charset=utf-8' });
    response.end(home);
  });
  await new Promise((resolve) => site.listen(0, '127.0.0.1', resolve));
  siteUrl = `http://127.0.0.1:${site.address().port}/`;
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => {
  await client?.close();
  site?.close();
});

const call = async (name, args = {}) => client.callTool({ name, arguments: args });

test('an agent opens a site, reads it, presses on it and pictures it', async () => {
  const opened = await call('tovik_browser_open', { url: siteUrl, width: 640, height: 480 });
  assert.equal(opened.isError, false, textOf(opened));
  assert.equal(textOf(opened), `Page: Reference — ${siteUrl}\nViewport: 640×480, document height: 2320px`);

  const text = await call('tovik_browser_text');
  assert.ok(textOf(text).includes('A page to look at'), textOf(text));
  assert.ok(!textOf(text).includes('Answers unfold here'), textOf(text));

  const shot = await call('tovik_browser_screenshot');
  assert.equal(shot.isError, false);
  assert.equal(shot.content.length, 1);
  assert.equal(shot.content[0].type, 'image');
  assert.equal(shot.content[0].mimeType, 'image/png');
  const picture = decodePng(Buffer.from(shot.content[0].data, 'base64'));
  assert.deepEqual([picture.width, picture.height], [640, 480]);
  assert.ok(near(picture.at(20, 20), [255, 0, 0]), `${picture.at(20, 20)}`);
  assert.ok(near(picture.at(600, 460), [255, 255, 255]), `${picture.at(600, 460)}`);

  const clicked = await call('tovik_browser_click', { selector: '#more' });
  assert.equal(textOf(clicked), `Clicked. Now at ${siteUrl}; document 2340px.`);
  assert.ok(textOf(await call('tovik_browser_text', { selector: '#faq' })).includes('Answers unfold here'));

  const scrolled = await call('tovik_browser_scroll', { toBottom: true });
  assert.equal(textOf(scrolled), 'Scrolled to y=1860px; document height 2340px, viewport 480px.');
  const resized = await call('tovik_browser_resize', { width: 390, height: 844 });
  assert.ok(textOf(resized).includes('Viewport: 390×844'), textOf(resized));
  const full = decodePng(Buffer.from((await call('tovik_browser_screenshot', { fullPage: true })).content[0].data, 'base64'));
  assert.deepEqual([full.width, full.height], [390, 2340]);
  assert.ok(near(full.at(5, 5), [255, 0, 0]));
});

test('files inside the project open; one outside is refused', async () => {
  const inside = await call('tovik_browser_navigate', { url: `file://${path.join(project, 'inside.html')}` });
  assert.equal(inside.isError, false, textOf(inside));
  assert.ok(textOf(inside).startsWith('Page: Inside — file://'), textOf(inside));
  const refused = await call('tovik_browser_open', { url: `file://${path.join(outside, 'outside.html')}` });
  assert.equal(refused.isError, true);
  assert.equal(textOf(refused), `**Error:** file:// outside the project is refused: ${fs.realpathSync(path.join(outside, 'outside.html'))}` +
    ' (attach the file to the chat and open it from `.tovik/attachments/`)');
  // The refusal leaves the session as it was.
  assert.ok(textOf(await call('tovik_browser_text')).includes('inside the project'));
});

test('a project page that leads to a file outside yields an error, never the file', async () => {
  const refusal = `**Error:** file:// outside the project is refused: ${fs.realpathSync(path.join(outside, 'key.html'))}` +
    ' (attach the file to the chat and open it from `.tovik/attachments/`)';
  for (const page of ['redirect.html', 'scripted.html']) {
    const answers = [await call('tovik_browser_open', { url: `file://${path.join(project, page)}` })];
    // A load stopped after the page's own answer is told with the next one.
    const deadline = Date.now() + 20000;
    while (!answers.at(-1).isError && Date.now() < deadline) answers.push(await call('tovik_browser_text'));
    assert.equal(answers.at(-1).isError, true, `${page}: ${answers.map(textOf).join(' | ')}`);
    assert.equal(textOf(answers.at(-1)), refusal, page);
    answers.push(await call('tovik_browser_text'));
    for (const answer of answers) assert.ok(!textOf(answer).includes('PRIVATE-KEY-TEXT'), `${page}: ${textOf(answer)}`);
  }
});

test('a document linked out of the project is neither located nor lensed', async () => {
  const located = await call('tovik_locate', { query: 'linked-out-secret-wording' });
  assert.ok(!textOf(located).includes('linked.tovik'), textOf(located));
  assert.ok(textOf(located).includes('"count": 0') || textOf(located).includes('"count":0'), textOf(located));
  const lensed = await call('tovik_lens', { category: 'refs', query: 'linked-out-secret' });
  assert.ok(!textOf(lensed).includes('linked.tovik'), textOf(lensed));
  assert.ok(!textOf(lensed).includes('linked-out-secret-wording'), textOf(lensed));
});

test('closing ends the session; the tools then ask for one', async () => {
  assert.equal(textOf(await call('tovik_browser_close')), 'Closed.');
  const after = await call('tovik_browser_text');
  assert.equal(after.isError, true);
  assert.equal(textOf(after), '**Error:** No browser session — call `tovik_browser_open {url}` first.');
  assert.equal(textOf(await call('tovik_browser_close')), 'Closed.');
  // Left open for the studio to end at its exit.
  const reopened = await call('tovik_browser_open', { url: siteUrl });
  assert.equal(reopened.isError, false, textOf(reopened));
});
