// tovik_knowledge_ask on the running studio with no library but the one installed beside it, the
// HTTP agent's chat-completions API played by a scripted stand-in: the model reads the page of
// the Text element and quotes one of its parameters, which the studio checks against its own copy.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const work = process.env.TOVIK_E2E_WORK;
const home = process.env.HOME;
const pack = JSON.parse(fs.readFileSync(process.env.TOVIK_E2E_PACK, 'utf8'));
const page = pack['elements/Text.md'];
// The parameter line the answer quotes, as the installed page words it.
const quote = page.split('\n').find((line) => line.startsWith('- `maxLines`:'))?.slice(2);
let client;
let fake;

const toolCall = (name, args) => ({
  status: 200,
  headers: [['Content-Type', 'text/event-stream']],
  body: `data: ${JSON.stringify({ choices: [{ delta: { tool_calls: [{ index: 0, id: `call_${name}`, type: 'function',
    function: { name, arguments: JSON.stringify(args) } }] }, finish_reason: 'tool_calls' }] })}\n\ndata: [DONE]\n\n`,
});

const logFile = path.join(work, 'fake-api.jsonl');
const received = () => (fs.existsSync(logFile) ? fs.readFileSync(logFile, 'utf8') : '')
  .split('\n').filter((line) => line.endsWith('}')).map((line) => JSON.parse(line));

before(async () => {
  assert.ok(quote, `the installed page of Text names no maxLines:\n${page}`);
  const script = [
    toolCall('outline', {}),
    toolCall('read', { path: 'library/elements/Text.md', section: 'Parameters' }),
    toolCall('answer', { claims: [{ text: 'Text caps its lines with maxLines.', document: 'library/elements/Text.md',
      section: 'Parameters', quote }] }),
  ];
  const scriptFile = path.join(work, 'fake-api-script.json');
  fs.writeFileSync(scriptFile, JSON.stringify(script));
  fake = spawn('node', [process.env.TOVIK_E2E_FAKE_API, scriptFile, logFile], { stdio: ['pipe', 'pipe', 'inherit'] });
  const [line] = await new Promise((resolve) => createInterface({ input: fake.stdout }).once('line', (l) => resolve([l])));
  const port = Number(line.replace('listening ', ''));
  assert.ok(port > 0, line);
  fs.writeFileSync(path.join(home, '.tovik/deepseek.json'),
    JSON.stringify({ mode: 'direct', app_token: 'e2e-token', base_url: `http://127.0.0.1:${port}` }), { mode: 0o600 });
  const entries = JSON.parse(fs.readFileSync(path.join(home, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token, 'shipped-library-e2e');
});

after(async () => {
  await client?.close();
  fake?.kill();
});

test('a question about an element is answered from the installed page of that element', async () => {
  const result = await client.callTool({ name: 'tovik_knowledge_ask',
    arguments: { question: 'How many lines does a Text show?' } });
  const text = textOf(result);
  assert.equal(result.isError, false, text);
  assert.ok(text.startsWith('## From the documentation\n- Text caps its lines with maxLines.\n'
    + `  — \`library/elements/Text.md\` § Parameters: "${quote}"\n\n## Sections read in full\n`
    + '### `library/elements/Text.md` § Parameters\n\n'), text);
  assert.ok(text.includes('`maxLines`: `int?`'), text);

  // The outline the model was shown is the installed library's: elements, functions, diagnostics
  // and the guides.
  const requests = received();
  assert.equal(requests.length, 3, JSON.stringify(requests.map((each) => each.url)));
  const outline = JSON.parse(requests[1].body).messages.at(-1).content;
  for (const document of ['library/elements/Text.md', 'library/expressions/functions.md', 'library/diagnostics.md',
    'library/guide/document-language.md', 'library/namespaces/strings.md'])
    assert.ok(outline.includes(document), `${document} is not in the outline:\n${outline.slice(0, 2000)}`);
});
