// Where the tool server listens and whom it lets in: the port it settles on and serves, both
// loopbacks, the names and origins it takes, and its bound on open streams.
import assert from 'node:assert/strict';
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import fs from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import os from 'node:os';
import path from 'node:path';
import { createInterface } from 'node:readline';
import { after, before, test } from 'node:test';
import { rawRequest } from './mcp_support.mjs';

const program = process.env.TOVIK_MCP_TEST_SERVER;
let project;

// The test server with its standard error kept: resolves { ready, stderrShows(text), stop } once it
// prints where it listens, or { code, stderr() } when it ends first.
async function launch(args) {
  const child = spawn(program, ['--project', project, ...args], { stdio: ['pipe', 'pipe', 'pipe'] });
  let stderr = '';
  child.stderr.setEncoding('utf8');
  child.stderr.on('data', (chunk) => { stderr += chunk; });
  const lines = createInterface({ input: child.stdout });
  // 'close' comes once the program has ended and its output has all been read.
  const closed = once(child, 'close');
  const outcome = await Promise.race([once(lines, 'line').then(([line]) => JSON.parse(line)), closed]);
  if (Array.isArray(outcome)) return { code: outcome[0], stderr: () => stderr };
  return {
    ready: outcome,
    // Standard error comes on a pipe of its own, perhaps after the line on standard output.
    stderrShows: (text) => new Promise((resolve, reject) => {
      const look = () => {
        if (!stderr.includes(text)) return;
        child.stderr.off('data', look);
        resolve(stderr);
      };
      child.stderr.on('data', look);
      child.once('close', () => reject(new Error(`never said ${text}: ${stderr}`)));
      look();
    }),
    stop: async () => {
      child.stdin.end();
      await closed;
    },
  };
}

// `count` consecutive loopback ports held by listeners of this process.
async function holdPorts(count) {
  for (let first = 21000; first < 60000; first += 101) {
    const held = [];
    for (let port = first; port < first + count; port++) {
      const server = net.createServer();
      const bound = await new Promise((resolve) => {
        server.once('error', () => resolve(false));
        server.listen(port, '127.0.0.1', () => resolve(true));
      });
      if (!bound) break;
      held.push(server);
    }
    if (held.length === count) return { first, release: () => held.forEach((server) => server.close()) };
    held.forEach((server) => server.close());
  }
  throw new Error(`no ${count} free ports in a row`);
}

// An event stream left open: resolves { status, body, close } at its first bytes, or at the
// end of an answer that is not a stream.
function openStream({ host = '127.0.0.1', port, headers }) {
  return new Promise((resolve, reject) => {
    const request = http.get({ host, port, path: '/tovik-mcp', headers }, (response) => {
      let body = '';
      response.setEncoding('utf8');
      const settle = () => resolve({ status: response.statusCode, body, close: () => response.destroy() });
      const streamed = response.headers['content-type'] === 'text/event-stream';
      response.on('data', (chunk) => {
        body += chunk;
        if (streamed) settle();
      });
      response.on('end', settle);
    });
    request.on('error', reject);
  });
}

before(() => {
  project = fs.mkdtempSync(path.join(os.tmpdir(), 'mcp-listening-'));
});

after(() => fs.rmSync(project, { recursive: true, force: true }));

test('port 0 takes a port the system picks and says so on standard error', async () => {
  const server = await launch([]);
  const { port, url } = server.ready;
  assert.ok(port > 0);
  assert.equal(url, `http://localhost:${port}/tovik-mcp`);
  await server.stderrShows(`[embedded_mcp] Listening on http://localhost:${port}/tovik-mcp\n`);
  await server.stop();
});

test('a taken port moves on to the next, which is served; all 16 taken fails naming the range', async () => {
  const one = await holdPorts(1);
  const next = await launch(['--port', String(one.first)]);
  assert.equal(next.ready.port, one.first + 1);
  assert.equal((await rawRequest(next.ready.port, { headers: { Host: `127.0.0.1:${next.ready.port}` } })).status, 401);
  await next.stop();
  one.release();

  const all = await holdPorts(16);
  const none = await launch(['--port', String(all.first)]);
  all.release();
  assert.equal(none.code, 1);
  assert.match(none.stderr(), new RegExp(`^Could not bind any port in ${all.first}\\.\\.${all.first + 15}: .+`, 'm'));
});

test('the loopback names and own origins are let in, every other one turned away', async () => {
  const server = await launch([]);
  const { port, token } = server.ready;
  const auth = `Bearer ${token}`;
  const cases = [
    [{ Host: `localhost:${port}` }, 200],
    [{ Host: `[::1]:${port}` }, 200],
    [{ Host: `127.0.0.1:${port}`, Origin: `http://127.0.0.1:${port}` }, 200],
    [{ Host: `127.0.0.1:${port}`, Origin: `http://localhost:${port}` }, 200],
    [{ Host: `[::1]:${port}`, Origin: `http://[::1]:${port}` }, 200],
    [{ Host: '127.0.0.1' }, 403],
    [{ Host: `127.0.0.1:${port + 1}` }, 403],
    [{ Host: `127.0.0.2:${port}` }, 403],
    [{ Host: `127.0.0.1:${port}`, Origin: `https://localhost:${port}` }, 403],
    [{ Host: `127.0.0.1:${port}`, Origin: 'null' }, 403],
    [{ Host: `127.0.0.1:${port}`, Origin: `http://localhost:${port + 1}` }, 403],
  ];
  for (const [headers, status] of cases) {
    const answer = await rawRequest(port, { headers: { ...headers, Authorization: auth } });
    assert.equal(answer.status, status, JSON.stringify(headers));
  }
  // The scheme is taken in any case.
  for (const scheme of ['bearer', 'BEARER']) {
    const answer = await rawRequest(port, { headers: { Host: `127.0.0.1:${port}`, Authorization: `${scheme} ${token}` } });
    assert.equal(answer.status, 200, scheme);
  }
  for (const wrong of [`Bearer ${token}0`, `Bearer ${token.slice(0, -1)}`, 'Bearer ', `Basic ${token}`]) {
    const answer = await rawRequest(port, { headers: { Host: `127.0.0.1:${port}`, Authorization: wrong } });
    assert.equal(answer.status, 401, wrong);
  }
  await server.stop();
});

test('the server listens on the IPv6 loopback at the same port', async () => {
  const server = await launch([]);
  const { port, token } = server.ready;
  const stream = await openStream({ host: '::1', port, headers: { Host: `[::1]:${port}`, Authorization: `Bearer ${token}` } });
  assert.equal(stream.status, 200);
  assert.match(stream.body, /^event: endpoint\ndata: \/tovik-mcp\/message\?sessionId=[0-9a-f]{32}\n\n/);
  stream.close();
  await server.stop();
});

test('at most 32 streams are open at once, and a closed one makes room', async () => {
  const server = await launch([]);
  const { port, token } = server.ready;
  const headers = { Host: `127.0.0.1:${port}`, Authorization: `Bearer ${token}` };
  const streams = [];
  for (let i = 0; i < 32; i++) streams.push(await openStream({ port, headers }));
  assert.deepEqual(new Set(streams.map((stream) => stream.status)), new Set([200]));
  const ids = new Set(streams.map((stream) => /sessionId=([0-9a-f]+)/.exec(stream.body)[1]));
  assert.equal(ids.size, 32);
  const refused = await openStream({ port, headers });
  assert.equal(refused.status, 503);
  assert.equal(refused.body, 'Too many open streams');
  streams.pop().close();
  // The server learns of the close when its read of that connection ends; until then it still counts it.
  let again;
  for (let attempt = 0; attempt < 200; attempt++) {
    again = await openStream({ port, headers });
    if (again.status === 200) break;
    await new Promise((resolve) => setTimeout(resolve, 50));
  }
  assert.equal(again.status, 200);
  again.close();
  streams.forEach((stream) => stream.close());
  await server.stop();
});
