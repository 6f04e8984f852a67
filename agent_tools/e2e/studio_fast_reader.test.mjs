// An outside agent whose calls finish faster than its stream drains, on the running studio's tool
// server: six reads of a 3.5 MiB document at once, by the protocol client reading at full speed.
// Every answer comes whole on the same session, with no error and no reconnection.
import assert from 'node:assert/strict';
import fs from 'node:fs';
import path from 'node:path';
import { test } from 'node:test';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { SSEClientTransport } from '@modelcontextprotocol/sdk/client/sse.js';
import { textOf } from './mcp_support.mjs';

test('a client reading fast gets every answer of six large ones sent at once', async () => {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(process.env.TOVIK_E2E_STUDIO_PID));
  assert.ok(entry, `no entry of the studio in ${JSON.stringify(entries)}`);
  const document = fs.readFileSync(process.env.TOVIK_E2E_BIG_DOCUMENT, 'utf8');
  const transport = new SSEClientTransport(new URL(`http://localhost:${entry.mcpPort}/tovik-mcp`), {
    requestInit: { headers: { Authorization: `Bearer ${entry.token}` } },
  });
  const client = new Client({ name: 'fast-agent', version: '1.0.0' });
  const troubles = [];
  await client.connect(transport);
  client.onerror = (error) => troubles.push(`error: ${error.message}`);
  client.onclose = () => troubles.push('closed');
  const reads = Array.from({ length: 6 }, () =>
    client.callTool({ name: 'tovik_read_file', arguments: { path: 'tovik/big.tovik' } }, undefined, { timeout: 60000 }));
  const answers = await Promise.all(reads);
  for (const answer of answers) {
    assert.equal(answer.isError, false, textOf(answer).slice(0, 200));
    assert.ok(textOf(answer).includes(document), 'an answer did not hold the whole document');
  }
  assert.deepEqual(troubles, [], 'the session did not hold while the answers waited');
  await client.close();
});
