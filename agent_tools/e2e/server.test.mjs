// The tool server over a fixture project, checked with the protocol's own client and raw HTTP.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import { after, before, describe, test } from 'node:test';
import { connect, pngBytes, rawRequest, rawSession, startServer, textOf } from './mcp_support.mjs';

const program = process.env.TOVIK_MCP_TEST_SERVER;
const scriptFile = process.env.TOVIK_MCP_TEST_SCRIPT;
let project;
let outside;
let server;
let client;

before(async () => {
  project = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-e2e-project-'));
  outside = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-e2e-outside-'));
  fs.mkdirSync(path.join(project, 'tovik'), { recursive: true });
  fs.mkdirSync(path.join(project, 'data/images'), { recursive: true });
  fs.mkdirSync(path.join(project, '.tovik/attachments'), { recursive: true });
  fs.writeFileSync(path.join(project, 'tovik/main.tovik'), 'App\n  Text "hi"\n');
  fs.writeFileSync(path.join(project, 'data/images/logo.png'), pngBytes(640, 480));
  fs.writeFileSync(path.join(project, '.tovik/attachments/logo.png'), pngBytes(32, 16));
  fs.writeFileSync(path.join(project, '.tovik/attachments/font.ttf'), 'not really a font');
  fs.writeFileSync(path.join(outside, 'secret.txt'), 'secret');
  fs.mkdirSync(path.join(project, 'data/icons'), { recursive: true });
  fs.mkdirSync(path.join(project, 'fonts'));
  fs.copyFileSync(process.env.TOVIK_MCP_ICON_FONT, path.join(project, 'fonts/icons.ttf'));
  fs.writeFileSync(path.join(project, 'data/icons/icons.json'), JSON.stringify({
    material: { family: 'Material Icons', path: 'fonts/icons.ttf' },
    missing: { family: 'Gone', path: 'fonts/gone.ttf' },
  }));
  fs.mkdirSync(path.join(outside, 'docs'));
  fs.writeFileSync(path.join(outside, 'docs/charts.md'),
    '# Charts\n\nCharts read records.\n\n## Wiring\n\nA chart is wired to records with `source:`.\n');
  fs.symlinkSync(path.join(outside, 'secret.txt'), path.join(project, 'tovik/link.tovik'));
  server = await startServer(program, ['--project', project, '--script', scriptFile, '--docs', path.join(outside, 'docs')]);
  client = await connect(server.url, server.token);
});

after(async () => {
  await client?.close();
  await server?.stop();
  fs.rmSync(project, { recursive: true, force: true });
  fs.rmSync(outside, { recursive: true, force: true });
});

describe('tools over the protocol client', () => {
  test('the list holds the tools in catalogue order and the handshake names the server', async () => {
    const { tools } = await client.listTools();
    const names = tools.map((tool) => tool.name);
    const expected = JSON.parse(process.env.TOVIK_MCP_EXPECTED_TOOLS);
    assert.deepEqual(names, expected);
    assert.deepEqual(client.getServerVersion(), { name: 'tovik-editor', version: '1.0.0' });
    assert.equal(client.getServerCapabilities().tools.listChanged, false);
    for (const tool of tools) {
      assert.equal(tool.inputSchema.type, 'object');
      assert.ok(!JSON.stringify(tool.inputSchema).includes('"default"'), tool.name);
    }
    const read = tools.find((tool) => tool.name === 'tovik_read_file');
    assert.deepEqual(read.inputSchema.required, ['path']);
    assert.equal(read.description, 'Read a .tovik file by relative path from the project root.');
  });

  test('a picture is described, not printed', async () => {
    const text = textOf(await client.callTool({ name: 'tovik_read_file', arguments: { path: 'data/images/logo.png' } }));
    const weight = fs.statSync(path.join(project, 'data/images/logo.png')).size;
    assert.ok(text.startsWith('## `data/images/logo.png`\n- type: `image/png`\n- size: 640x480\n'), text);
    assert.ok(text.includes(`- weight: ${weight} bytes`), text);
    assert.ok(text.includes('```tovik\nImage src:"data/images/logo.png"\n```'), text);
  });

  test('a document reads whole in a fence', async () => {
    const result = await client.callTool({ name: 'tovik_read_file', arguments: { path: 'tovik/main.tovik' } });
    assert.equal(result.isError, false);
    assert.equal(textOf(result), '```tovik\nApp\n  Text "hi"\n\n```');
  });

  test('nothing outside the project is read', async () => {
    for (const asked of ['../x.tovik', '/etc/passwd', 'tovik/link.tovik', path.join(outside, 'secret.txt')]) {
      const result = await client.callTool({ name: 'tovik_read_file', arguments: { path: asked } });
      assert.equal(result.isError, true, asked);
      assert.equal(textOf(result), `**Error:** File not found: ${asked}`);
    }
  });

  test('the listing names the documents and counts the pictures', async () => {
    const text = textOf(await client.callTool({ name: 'tovik_list_files', arguments: {} }));
    assert.equal(text, '## Files (1)\n- `tovik/main.tovik`\n\n1 picture(s) in `data/` — call `tovik_assets`.');
  });

  test('assets land once, beside a different file, and never from outside', async () => {
    const same = await client.callTool({ name: 'tovik_add_asset', arguments: { source: 'data/images/logo.png', dir: 'data/images' } });
    assert.ok(textOf(same).includes('Already in the project — same bytes.'), textOf(same));
    const beside = await client.callTool({ name: 'tovik_add_asset', arguments: { source: '.tovik/attachments/logo.png' } });
    const besideText = textOf(beside);
    assert.ok(besideText.startsWith('## `data/images/logo-2.png`\n- type: `image/png`\n- size: 32×16\n'), besideText);
    assert.ok(besideText.includes('A different `logo.png` was already there, so this one is `logo-2.png`.'), besideText);
    assert.ok(besideText.includes('Image src:"data/images/logo-2.png" width:32 height:16'), besideText);
    assert.deepEqual(fs.readFileSync(path.join(project, 'data/images/logo-2.png')),
      fs.readFileSync(path.join(project, '.tovik/attachments/logo.png')));

    const refusals = [
      [{ source: '.tovik/attachments/font.ttf' }, 'A font is not copied like this.'],
      [{ source: '.tovik/attachments/logo.png', dir: 'assets' }, 'Files go under `data/`, and nowhere else:'],
      [{ source: path.join(outside, 'secret.txt') }, `Only files inside the project can be added: \`${path.join(outside, 'secret.txt')}\`.`],
      [{ source: 'tovik/link.tovik' }, 'Only files inside the project can be added: `tovik/link.tovik`.'],
      [{}, 'Give `source` — the path of the file to take.'],
    ];
    for (const [args, start] of refusals) {
      const result = await client.callTool({ name: 'tovik_add_asset', arguments: args });
      assert.equal(result.isError, true, JSON.stringify(args));
      assert.ok(textOf(result).startsWith(start), textOf(result));
    }
    assert.ok(!fs.existsSync(path.join(project, 'data/files/secret.txt')));
  });

  test('an argument of the wrong type fails the call as a tool execution error', async () => {
    const result = await client.callTool({ name: 'tovik_read_file', arguments: { path: 5 } });
    assert.equal(result.isError, true);
    assert.ok(textOf(result).startsWith('Tool execution error: '), textOf(result));
  });

  test('an unknown name answers as an unknown tool', async () => {
    const result = await client.callTool({ name: 'tovik_nothing', arguments: {} });
    assert.equal(result.isError, true);
    assert.equal(textOf(result), 'Unknown tool: tovik_nothing');
  });

  test('five clients with ten calls each in flight all get their own answers', async () => {
    const clients = await Promise.all([1, 2, 3, 4, 5].map((n) => connect(server.url, server.token, `c${n}`)));
    const answers = await Promise.all(clients.flatMap((each) =>
      Array.from({ length: 10 }, () => each.callTool({ name: 'tovik_read_file', arguments: { path: 'tovik/main.tovik' } }))));
    assert.equal(answers.length, 50);
    for (const answer of answers) assert.ok(textOf(answer).includes('Text "hi"'));
    await Promise.all(clients.map((each) => each.close()));
  });
});

describe('icon names', () => {
  test('a search, a listing and an unknown set', async () => {
    const search = textOf(await client.callTool({ name: 'tovik_icons', arguments: { query: '  HOME ', limit: 2 } }));
    assert.match(search, /^## Icons — search `home` \(2\/\d+\)\n- `[a-z_]*home[a-z_]*`\n- `[a-z_]*home[a-z_]*`\n\n…and \d+ more — narrow the query\.$/);
    const listing = textOf(await client.callTool({ name: 'tovik_icons', arguments: { set: 'material', limit: 1 } }));
    assert.match(listing, /^## Icons — set `material` \(\d+\)\n- `[^`]+`\n\n…and \d+ more \(use `\{query:"\.\.\."\}`\)\.$/);
    const unknown = textOf(await client.callTool({ name: 'tovik_icons', arguments: { set: 'missing' } }));
    assert.equal(unknown, '## Icons\nUnknown set `missing`. Known sets: `material`.');
    const summary = textOf(await client.callTool({ name: 'tovik_icons', arguments: {} }));
    assert.match(summary, /^## Icon sets\n- \*\*material\*\* \(Material Icons\) — \d+ icons\. Write `Icon <name>`\. e\.g\. /);
  });
});

describe('ticketed documentation questions', () => {
  const call = async (name, args) => {
    const result = await client.callTool({ name, arguments: args });
    return [textOf(result), result.isError];
  };
  test('a question opens, searches, reads, answers and is then no longer open', async () => {
    assert.deepEqual(await call('tovik_knowledge_begin', { question: 'how are charts wired?' }), ['q1', false]);
    const claim = { text: 'Charts use source.', document: 'charts.md', section: 'Wiring', quote: 'wired to records with `source:`' };
    const [early, refused] = await call('tovik_knowledge_answer', { ticket: 'q1', claims: [claim] });
    assert.equal(refused, true, early);
    const [hits] = await call('tovik_knowledge_grep', { ticket: 'q1', query: 'wired to records' });
    assert.ok(hits.includes('charts.md:7 § Wiring'), hits);
    const [read] = await call('tovik_knowledge_read', { ticket: 'q1', paths: ['charts.md#wiring'] });
    assert.ok(read.includes('A chart is wired to records'), read);
    assert.deepEqual(await call('tovik_knowledge_answer', { ticket: 'q1', claims: [claim] }), ['Answer accepted.', false]);
    assert.deepEqual(await call('tovik_knowledge_grep', { ticket: 'q1', query: 'x' }),
      ['Question q1 is no longer open — its search has finished.', true]);
    assert.deepEqual(await call('tovik_knowledge_outline', {}),
      ['This call needs the `ticket` of the question you are answering. It was given to you with the question.', true]);
    assert.deepEqual(await call('tovik_knowledge_outline', { ticket: 'q9' }), ['There is no open question q9.', true]);
  });

  test('the ticket leads the schemas', async () => {
    const { tools } = await client.listTools();
    const grep = tools.find((tool) => tool.name === 'tovik_knowledge_grep');
    assert.deepEqual(Object.keys(grep.inputSchema.properties), ['ticket', 'query', 'limit']);
    assert.deepEqual(grep.inputSchema.required, ['ticket', 'query']);
    assert.deepEqual(tools.find((tool) => tool.name === 'tovik_knowledge_outline').inputSchema.required, ['ticket']);
  });
});

describe('tools over scripted editor handlers', () => {
  // [tool, arguments, the whole text, an error]
  const cases = [
    ['tovik_git_status', {}, '## Git\n\nOn `main` · tracking `origin/main` · 2 ahead\n\nNothing to commit — the working tree is clean.', false],
    ['tovik_git_log', {}, '## Log (1)\n\n- `abc1234` Title — Ann 2026-01-02', false],
    ['tovik_git_commit', { message: 'm' }, '✓ Committed `abc1234` (1 file)', false],
    ['tovik_git_branch', {}, '## Branches (2)\n\n- `dev`\n- `main` — current', false],
    ['tovik_git_remote', {}, '## Remotes (0)\n\nNo remotes — this repository has nowhere to push yet.', false],
    ['tovik_git_push', {}, 'Asked the person to push. End your turn.', false],
    ['tovik_git_pull', {}, '**Error:** git failed: 128: no upstream', true],
    ['tovik_git_clone', { url: 'u' }, '✓ Cloned into `/p/repo` — open it with `tovik_open_project`', false],
    ['tovik_get_project', {}, '## Project\n\n- **name:** `site`\n- **path:** `/p/site`\n- no project.json — opened as plain folder\n- **previewReady:** true', false],
    ['tovik_open_project', { path: '/p/site' }, '✓ Opened project `/p/site` — preview ready', false],
    ['tovik_list_macros', {}, '## Macros (0)\n\nNo macros are defined or imported by the entry file.', false],
    ['tovik_list_templates', {}, '## Templates (1)\n\n- `blank` — Blank', false],
    ['tovik_find_projects', {}, '## Projects (2)\n\n| name | kind | state | path or cloud id | known by |\n| --- | --- | --- | --- | --- |\n| Shop | website | cloud | `r1` | shop.test git@x:shop |\n| a\\|b |  | missing | — |  |', false],
    ['tovik_download_project', { remoteProjectId: '' }, '**Error:** remoteProjectId is required', true],
    ['tovik_create_project', { template: 'blank', name: 'n' }, '**Error:** Project control returned no result.', true],
    ['tovik_tokens', {}, '## Theme tokens (mode: light; modes: light, dark)\n- `primary` `#3366ff` — project\n- `surface` `#ffffff`\n\n_source: `project` overrides win (edit `data/theme/<mode>.json`); `kit` = Brand Kit baseline (change the kit, or override in the project — never hand-edit `data/theme/brandkit/*`); `base` = editor default._\n\n## Strings (locale: en)\n- `app.title`', false],
    ['tovik_list_brand_kits', {}, '## Brand kits (0)\n\nNo brand kits yet.', false],
    ['tovik_apply_brand_kit', { id: '/kits/k1' }, '✓ Applied brand kit `/kits/k1`', false],
    ['tovik_create_brand_kit', { name: 'k' }, '**Error:** Brand Kit control returned no result.', true],
  ];
  for (const [name, args, text, isError] of cases) {
    test(name, async () => {
      const result = await client.callTool({ name, arguments: args });
      assert.equal(textOf(result), text);
      assert.equal(result.isError, isError);
    });
  }
});

describe('who may talk to the server', () => {
  const host = () => `127.0.0.1:${server.port}`;
  test('a missing or wrong token gets 401', async () => {
    assert.equal((await rawRequest(server.port, { headers: { Host: host() } })).status, 401);
    const wrong = 'a'.repeat(64);
    assert.equal((await rawRequest(server.port, { headers: { Host: host(), Authorization: `Bearer ${wrong}` } })).status, 401);
    assert.equal((await rawRequest(server.port, { headers: { Host: host(), Authorization: server.token } })).status, 401);
  });

  test('a forged Host or a foreign Origin gets 403, and no answer carries CORS headers', async () => {
    const auth = { Authorization: `Bearer ${server.token}` };
    const forged = await rawRequest(server.port, { headers: { ...auth, Host: `evil.test:${server.port}` } });
    assert.equal(forged.status, 403);
    const foreign = await rawRequest(server.port, { headers: { ...auth, Host: host(), Origin: 'http://evil.test' } });
    assert.equal(foreign.status, 403);
    const preflight = await rawRequest(server.port, {
      method: 'OPTIONS', headers: { Host: host(), Origin: 'http://evil.test', 'Access-Control-Request-Method': 'POST' } });
    assert.equal(preflight.status, 403);
    for (const answer of [forged, foreign, preflight])
      assert.ok(!Object.keys(answer.headers).some((name) => name.startsWith('access-control-')));
    const own = await rawRequest(server.port, { headers: { ...auth, Host: host(), Origin: `http://localhost:${server.port}` } });
    assert.equal(own.status, 200);
    assert.match(own.body, /^event: endpoint\ndata: \/tovik-mcp\/message\?sessionId=[0-9a-f]{32}\n\n/);
  });

  test('a body over 4 MiB gets 413 and an unknown session 404', async () => {
    const auth = { Authorization: `Bearer ${server.token}`, Host: host(), 'Content-Type': 'application/json' };
    const big = await rawRequest(server.port, {
      method: 'POST', path: '/tovik-mcp/message?sessionId=x', headers: auth, body: Buffer.alloc(4 * 1024 * 1024 + 1, 32) });
    assert.equal(big.status, 413);
    const unknown = await rawRequest(server.port, {
      method: 'POST', path: '/tovik-mcp/message?sessionId=0123', headers: auth, body: '{}' });
    assert.equal(unknown.status, 404);
  });

  test('a client at 2024-11-05 keeps it and gets a failing tool as an internal error', async () => {
    const session = await rawSession(server.port, server.token);
    const hello = await session.request('initialize', {
      protocolVersion: '2024-11-05', capabilities: {}, clientInfo: { name: 'raw', version: '1' } });
    assert.equal(hello.result.protocolVersion, '2024-11-05');
    const failed = await session.request('tools/call', { name: 'tovik_read_file', arguments: { path: 5 } });
    assert.equal(failed.error.code, -32603);
    assert.ok(failed.error.message.startsWith('Tool execution error: '), failed.error.message);
    assert.equal(failed.error.data.tool, 'tovik_read_file');
    const asked = await session.request('initialize', { protocolVersion: '1999-01-01', capabilities: {} });
    assert.equal(asked.result.protocolVersion, '2025-11-25');
    session.close();
  });
});
