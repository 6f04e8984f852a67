// tovik_knowledge_ask on the running studio, as an outside agent calls it, with the HTTP agent's
// chat-completions API played by a scripted stand-in started here.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const work = process.env.TOVIK_E2E_WORK;
const home = process.env.HOME;
let client;
let fake;
let fakePort;

// One streamed completion that calls a tool.
const toolCall = (name, args) => ({
  status: 200,
  headers: [['Content-Type', 'text/event-stream']],
  body: `data: ${JSON.stringify({ choices: [{ delta: { tool_calls: [{ index: 0, id: `call_${name}`, type: 'function',
    function: { name, arguments: JSON.stringify(args) } }] }, finish_reason: 'tool_calls' }] })}\n\ndata: [DONE]\n\n`,
});

// The model: the outline, the colour section, then an answer quoting it.
const script = [
  toolCall('outline', {}),
  toolCall('read', { path: 'docs/badges.md', section: 'Colour' }),
  toolCall('answer', { claims: [{ text: 'A badge is coloured by the theme.', document: 'docs/badges.md',
    section: 'Colour', quote: 'its colour from the theme' }] }),
];

const logFile = path.join(work, 'fake-api.jsonl');
const received = () => (fs.existsSync(logFile) ? fs.readFileSync(logFile, 'utf8') : '')
  .split('\n').filter((line) => line.endsWith('}')).map((line) => JSON.parse(line));

before(async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(home, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token, 'knowledge-e2e');
  const scriptFile = path.join(work, 'fake-api-script.json');
  fs.writeFileSync(scriptFile, JSON.stringify(script));
  // The stand-in runs while its input stays open.
  fake = spawn('node', [process.env.TOVIK_E2E_FAKE_API, scriptFile, logFile], { stdio: ['pipe', 'pipe', 'inherit'] });
  const [line] = await new Promise((resolve) => createInterface({ input: fake.stdout }).once('line', (l) => resolve([l])));
  fakePort = Number(line.replace('listening ', ''));
  assert.ok(fakePort > 0, line);
});

after(async () => {
  await client?.close();
  fake?.kill();
});

const ask = async (question) => {
  const result = await client.callTool({ name: 'tovik_knowledge_ask', arguments: { question } });
  return [textOf(result), result.isError];
};

test('without a token the agent cannot answer, and says so', async () => {
  const [text, isError] = await ask('Where do badges get their colour?');
  assert.equal(isError, false, text);
  assert.ok(text.startsWith('## The search did not finish\nThe "deepseek" backend cannot answer documentation '
    + 'questions right now.'), text);
  assert.deepEqual(received(), [], 'nothing may reach the API without a token');
});

test('with the saved configuration the answer quotes the project\'s docs section', async () => {
  // Read afresh at the next question: an answerer that could not be made is not remembered.
  fs.writeFileSync(path.join(home, '.tovik/deepseek.json'),
    JSON.stringify({ mode: 'direct', app_token: 'e2e-token', base_url: `http://127.0.0.1:${fakePort}` }), { mode: 0o600 });
  const [text, isError] = await ask('Where do badges get their colour?');
  assert.equal(isError, false, text);
  assert.ok(text.startsWith('## From the documentation\n- A badge is coloured by the theme.\n'
    + '  — `docs/badges.md` § Colour: "its colour from the theme"\n\n## Sections read in full\n'
    + '### `docs/badges.md` § Colour\n\n'), text);
  assert.ok(text.includes('A badge takes its colour from the theme.'), text);
  assert.ok(!text.includes('Small.'), 'only the cited section is given whole');

  const requests = received();
  assert.equal(requests.length, 3, JSON.stringify(requests.map((each) => each.url)));
  for (const request of requests) {
    assert.equal(request.url, '/chat/completions');
    assert.equal(JSON.parse(request.body).model, 'deepseek-v4-flash');
    const authorization = request.headers.find(([name]) => name.toLowerCase() === 'authorization');
    assert.deepEqual(authorization?.[1], 'Bearer e2e-token');
  }
  // What the model was shown of the outline: the project's docs and the library's recipes.
  const outline = JSON.parse(requests[1].body).messages.at(-1).content;
  assert.ok(outline.includes('docs/badges.md') && outline.includes('library/recipes/forms.md'), outline);
});
