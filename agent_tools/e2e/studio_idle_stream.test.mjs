// A protocol client whose fetch cuts a response that stays silent past an idle limit (Node's own
// fetch cuts one at 300 s), left idle longer than that on the running studio's tool server. The
// server's keep-alive comments hold its event stream, so the next call is answered on the same
// session, with no error and no reconnection.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import http from 'node:http';
import path from 'node:path';
import { Readable } from 'node:stream';
import { test } from 'node:test';
import { setTimeout as sleep } from 'node:timers/promises';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { SSEClientTransport } from '@modelcontextprotocol/sdk/client/sse.js';
import { textOf } from './mcp_support.mjs';

const idleLimitMs = Number(process.env.TOVIK_E2E_IDLE_LIMIT_MS);
const idleMs = Number(process.env.TOVIK_E2E_IDLE_MS);

function answerHeaders(raw) {
  const headers = new Headers();
  for (const [name, value] of Object.entries(raw)) for (const each of [].concat(value)) headers.append(name, each);
  return headers;
}

// fetch over node:http whose body fails once no byte arrived for idleLimitMs.
function fetchWithIdleLimit(url, init = {}) {
  return new Promise((resolve, reject) => {
    const headers = Object.fromEntries(new Headers(init.headers ?? {}).entries());
    const request = http.request(new URL(url), { method: init.method ?? 'GET', headers }, (response) => {
      response.setTimeout(idleLimitMs, () => response.destroy(new Error(`no byte for ${idleLimitMs} ms`)));
      const empty = response.statusCode === 204 || response.statusCode === 304;
      resolve(new Response(empty ? null : Readable.toWeb(response),
        { status: response.statusCode, headers: answerHeaders(response.headers) }));
    });
    request.on('error', reject);
    init.signal?.addEventListener('abort', () => request.destroy(new Error('aborted')));
    request.end(init.body ?? undefined);
  });
}

test('a client idle past its own time-out keeps its session and is answered', async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  const transport = new SSEClientTransport(new URL(`http://localhost:${entry.mcpPort}/tovik-mcp`), {
    requestInit: { headers: { Authorization: `Bearer ${entry.token}` } },
    fetch: fetchWithIdleLimit,
  });
  const client = new Client({ name: 'idle-agent', version: '1.0.0' });
  const troubles = [];
  await client.connect(transport);
  client.onerror = (error) => troubles.push(`error: ${error.message}`);
  client.onclose = () => troubles.push('closed');
  const before = await client.callTool({ name: 'tovik_get_project', arguments: {} });
  assert.equal(before.isError, false, textOf(before));
  await sleep(idleMs);
  const after = await client.callTool({ name: 'tovik_get_project', arguments: {} });
  assert.equal(after.isError, false, textOf(after));
  assert.equal(textOf(after), textOf(before));
  assert.deepEqual(troubles, [], 'the stream did not hold while the client was idle');
  await client.close();
});
