// The screen tools of the running studio, reached as an outside agent reaches them: the
// instance registry names the port and the token.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const project = process.env.TOVIK_E2E_PROJECT;
let client;

before(async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => client?.close());

async function call(name, args = {}) {
  const result = await client.callTool({ name, arguments: args });
  return [textOf(result), result.isError];
}

test('the screen check lists the faint text, the spilling row, the hidden label and the covering labels', async () => {
  const [report, failed] = await call('tovik_screen_check');
  assert.equal(failed, false, report);
  assert.match(report, /^## Screen check — \d+ findings\n\n/);
  for (const line of [
    /^E contrast e\d+ · Text "faint words" has contrast \d\.\d+:1 against #FFFFFF — below the 4\.5:1 this text size needs · tovik\/main\.tovik$/m,
    /^E overflow e\d+ · Row has no room for SizedBox e\d+, which spills 200px outside it · tovik\/main\.tovik$/m,
    /^W offscreen e\d+ · Text is laid out entirely outside what is visible — sideways its container · tovik\/main\.tovik$/m,
    /^W overlap e\d+ · Text e\d+ and Text e\d+ cover each other over \d+px² — Column does not stack its children · tovik\/main\.tovik$/m,
  ]) assert.match(report, line);
});

test('the outline names every shown text with the ids the findings use', async () => {
  const [outline, failed] = await call('tovik_screen');
  assert.equal(failed, false, outline);
  assert.match(outline, /^## Screen — viewport \d+×\d+\n\n/);
  const [report] = await call('tovik_screen_check');
  const contrastId = report.match(/^E contrast (e\d+)/m)[1];
  assert.match(outline, new RegExp(`Text ${contrastId} \\d+,\\d+ \\d+×\\d+ "faint words" !contrast`));
  for (const text of ['"Save this"', '"Cancel that"', '"gone label"']) assert.ok(outline.includes(text), text);
});

test('the raw facts are saved inside the project and nowhere else', async () => {
  const [saved, failed] = await call('tovik_screen', { save: 'fixtures/screen.json' });
  assert.equal(failed, false, saved);
  assert.match(saved, /^Screen facts written to `fixtures\/screen\.json` \(\d+ nodes\)\.$/);
  const facts = JSON.parse(fs.readFileSync(path.join(project, 'fixtures/screen.json'), 'utf8'));
  assert.equal(facts.v, 1);
  const [refused, refusedFailed] = await call('tovik_screen', { save: '../outside.json' });
  assert.deepEqual([refused, refusedFailed],
    ['**Error:** Screen facts are saved only inside the project: `../outside.json`.', true]);
  assert.ok(!fs.existsSync(path.join(project, '../outside.json')));
});

test('locate finds the shown text in the document, and a misspelling gets a near miss', async () => {
  const [found, failed] = await call('tovik_locate', { query: 'FAINT words' });
  assert.equal(failed, false, found);
  assert.ok(found.includes('| `tovik/main.tovik:3:11` | code | `Text "faint words"` |'), found);
  assert.ok(found.includes('Searched: tovik, strings, theme, data, records, runtime.'), found);
  const [missed] = await call('tovik_locate', { query: 'Cancell' });
  assert.ok(missed.includes('### Nothing matched — did you mean'), missed);
  assert.ok(missed.includes('`tovik/main.tovik:17` — `Text "Cancel that"`'), missed);
});

test('the screen check is callable without being listed; the screen and locate tools are listed', async () => {
  const names = (await client.listTools()).tools.map((tool) => tool.name);
  assert.ok(names.includes('tovik_screen') && names.includes('tovik_locate'));
  assert.ok(!names.includes('tovik_screen_check'));
});

test('the lens crosses the example\'s string uses with its catalogues', async () => {
  const [report, failed] = await call('tovik_lens', { category: 'strings' });
  assert.equal(failed, false, report);
  assert.match(report, /^## `tovik_lens` — strings · \d+ node\(s\)/);
  const payload = JSON.parse(report.slice(report.lastIndexOf('```json\n') + 8, -4));
  assert.deepEqual(payload.locales, ['de', 'en']);
  assert.ok(Array.isArray(payload.orphaned) && Array.isArray(payload.missing));
});
