// A web page of another origin in Chromium cannot reach the tool server: not by a page of its
// own, and not by a host name re-pointed at 127.0.0.1 (the page's script reports what it saw).
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { startServer } from './mcp_support.mjs';

const run = promisify(execFile);
let server;
let pages;
let project;

// The page tries the stream and a posted request with the token a thief would not have, and one
// with the real token (as if it had leaked), and writes what came back into the document.
const pageScript = (target, token) => `
  const out = [];
  const tryIt = async (label, init) => {
    try { const r = await fetch('${target}/tovik-mcp', init); out.push(label + ':' + r.status); }
    catch (e) { out.push(label + ':blocked'); }
  };
  (async () => {
    await tryIt('plain', {});
    await tryIt('token', { headers: { Authorization: 'Bearer ${token}' } });
    document.body.setAttribute('data-result', out.join(','));
  })();`;

before(async () => {
  project = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-browser-'));
  server = await startServer(process.env.TOVIK_MCP_TEST_SERVER, ['--project', project]);
  pages = http.createServer((request, response) => {
    const host = request.headers.host.split(':')[0];
    const target = `http://${host === 'evil.test' ? 'evil.test' : '127.0.0.1'}:${server.port}`;
    response.setHeader('Content-Type', 'text/html');
    response.end(`<!doctype html><body><script>${pageScript(target, server.token)}</script></body>`);
  });
  await new Promise((resolve) => pages.listen(0, '127.0.0.1', resolve));
});

after(async () => {
  pages?.close();
  await server?.stop();
  fs.rmSync(project, { recursive: true, force: true });
});

async function resultOf(url) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-chromium-'));
  try {
    const { stdout } = await run(process.env.TOVIK_CHROMIUM || '/usr/bin/chromium', [
      '--headless', '--no-sandbox', '--disable-gpu', `--user-data-dir=${profile}`,
      '--host-resolver-rules=MAP evil.test 127.0.0.1', '--virtual-time-budget=10000', '--dump-dom', url,
    ], { timeout: 60000 });
    return /data-result="([^"]*)"/.exec(stdout)?.[1];
  } finally {
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

test('a page on another origin gets nothing from the server', async () => {
  const result = await resultOf(`http://localhost:${pages.address().port}/`);
  // Without the token: 401, with no CORS header for the page to read it by; with it the
  // preflight is refused, so the request never goes out.
  assert.ok(result, 'the page did not report');
  for (const part of result.split(',')) assert.match(part, /:(blocked)$/, result);
});

test('a page on a name mapped to 127.0.0.1 gets nothing either', async () => {
  const result = await resultOf(`http://evil.test:${pages.address().port}/`);
  assert.ok(result, 'the page did not report');
  for (const part of result.split(',')) assert.match(part, /:(blocked)$/, result);
});
