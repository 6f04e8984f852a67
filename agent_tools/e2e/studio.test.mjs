// The running studio's tool server, found the way an outside agent finds it: the per-user
// instance registry names the port and the token.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { connect, textOf } from './mcp_support.mjs';

const registryFile = path.join(process.env.HOME, '.tovik_mcp/instances.json');
const project = process.env.TOVIK_E2E_PROJECT;
const typed = process.env.TOVIK_E2E_TYPED;
let client;
let entry;

before(async () => {
  const entries = JSON.parse(fs.readFileSync(registryFile, 'utf8'));
  entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token);
});

after(async () => client?.close());

// Typed through the debug control server, then read at once: the autosave follows a second
// later, so the text is the editor's and not yet the disk's.
async function typeIntoEditor(text) {
  const access = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik/debug-control.json'), 'utf8'));
  const response = await fetch(`http://127.0.0.1:${access.port}/type?text=${encodeURIComponent(text)}`,
    { headers: { Authorization: `Bearer ${access.token}` } });
  assert.equal(response.status, 200, 'the debug server took no typing');
}

test('the open document reads as typed, before the save', async () => {
  await typeIntoEditor(process.env.TOVIK_E2E_TYPE);
  const result = await client.callTool({ name: 'tovik_read_file', arguments: { path: 'tovik/main.tovik' } });
  const onDisk = fs.readFileSync(path.join(project, 'tovik/main.tovik'), 'utf8');
  assert.equal(result.isError, false);
  assert.ok(textOf(result).includes(typed), textOf(result).slice(0, 400));
  assert.ok(!onDisk.includes(typed), 'the text was saved before it was read');
});

test('the registry records the studio for its owner only, the token last', () => {
  assert.equal(fs.statSync(registryFile).mode & 0o777, 0o600);
  assert.deepEqual(Object.keys(entry), ['id', 'pid', 'workspace', 'startedAt', 'version', 'mcpPort', 'token']);
  assert.equal(fs.realpathSync(entry.workspace), fs.realpathSync(project));
  assert.match(entry.token, /^[0-9a-f]{64}$/);
});

test('the studio lists its tools', async () => {
  const names = (await client.listTools()).tools.map((tool) => tool.name);
  for (const name of ['tovik_list_files', 'tovik_read_file', 'tovik_add_asset']) assert.ok(names.includes(name), name);
});

// The listing's picture count; the listing, the picture just added and a document written from
// outside a moment before are all seen at once.
async function listing() {
  const result = await client.callTool({ name: 'tovik_list_files', arguments: {} });
  assert.equal(result.isError, false, textOf(result));
  const pictures = textOf(result).match(/(\d+) picture\(s\) in `data\/`/);
  return { text: textOf(result), pictures: pictures ? Number(pictures[1]) : 0 };
}

test('a picture attached under .tovik lands in data/images', async () => {
  const before = await listing();
  assert.ok(before.text.includes('`tovik/main.tovik`'), before.text.slice(0, 400));
  const result = await client.callTool({ name: 'tovik_add_asset', arguments: { source: '.tovik/attachments/pic.png' } });
  assert.equal(result.isError, false, textOf(result));
  assert.equal((await listing()).pictures, before.pictures + 1);
  fs.writeFileSync(path.join(project, 'tovik/from_outside.tovik'), 'Column\n');
  assert.ok((await listing()).text.includes('`tovik/from_outside.tovik`'));
  assert.ok(textOf(result).startsWith('## `data/images/pic.png`'), textOf(result));
  assert.deepEqual(fs.readFileSync(path.join(project, 'data/images/pic.png')),
    fs.readFileSync(path.join(project, '.tovik/attachments/pic.png')));
});

test('a documentation question searches the project\'s docs folder and closes once answered', async () => {
  const call = async (name, args) => {
    const result = await client.callTool({ name, arguments: args });
    return [textOf(result), result.isError];
  };
  // Written now, after the file tree was clicked: the documentation is read at each question.
  fs.mkdirSync(path.join(project, 'docs'));
  fs.writeFileSync(path.join(project, 'docs/badges.md'), '# Badges\n\n## Colour\n\nA badge takes its colour from the theme.\n');
  const [ticket, failed] = await call('tovik_knowledge_begin', { question: 'where do badges get their colour?' });
  assert.equal(failed, false, ticket);
  // The project's docs come first, then the library the studio ships.
  const [outline, outlineFailed] = await call('tovik_knowledge_outline', { ticket });
  assert.equal(outlineFailed, false, outline);
  assert.ok(outline.startsWith('docs/badges.md\n  # Badges\n  ## Colour\n'), outline);
  assert.ok(outline.includes('\nlibrary/elements/Text.md\n'), outline);
  const [read] = await call('tovik_knowledge_read', { ticket, path: 'docs/badges.md', section: 'Colour' });
  assert.ok(read.includes('A badge takes its colour from the theme.'), read);
  const claim = { text: 'The theme colours badges.', document: 'docs/badges.md', section: 'Colour', quote: 'its colour from the theme' };
  assert.deepEqual(await call('tovik_knowledge_answer', { ticket, claims: [claim] }), ['Answer accepted.', false]);
  assert.deepEqual(await call('tovik_knowledge_outline', { ticket }),
    [`Question ${ticket} is no longer open — its search has finished.`, true]);
});

// An argument of another type than its schema's fails the call (reported by the server as a
// failed call, either as an error result or a protocol error); a missing required one answers
// the tool's usage line.
test('tools refuse arguments of the wrong type and answer a missing one with their usage', async () => {
  const outcome = async (name, args) => {
    try {
      const result = await client.callTool({ name, arguments: args });
      return { text: textOf(result), failed: result.isError === true };
    } catch (error) {
      return { text: String(error.message ?? error), failed: true };
    }
  };
  for (const [name, args, key] of [
    ['tovik_git_log', { limit: 'five' }, 'limit'],
    ['tovik_find_projects', { query: 5 }, 'query'],
    ['tovik_knowledge_begin', { question: 5 }, 'question'],
    ['tovik_read_file', { path: 5 }, 'path'],
  ]) {
    const { text, failed } = await outcome(name, args);
    assert.equal(failed, true, `${name} ${JSON.stringify(args)} answered ${text}`);
    assert.ok(text.includes(`"${key}"`), `${name}: ${text}`);
  }
  for (const name of ['tovik_read_file', 'tovik_knowledge_begin']) {
    const { text, failed } = await outcome(name, {});
    assert.equal(failed, true, text);
    assert.ok(text.includes(`**Usage:** \`${name}\``), `${name}: ${text}`);
  }
});
