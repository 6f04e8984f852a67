// Times the protocol client against the studio's tool server and, in the same run, against the
// SDK's own server listing the same tools. Usage: node sdk_peer_times.mjs PORT TOKEN TOOL [ROUNDS].
// Prints {"studio": FIGURES, "sdk": FIGURES} where FIGURES holds the p50 and p99 in milliseconds
// of tools/list and of one light call, and the calls a second with many in flight on one session;
// exits 2 when the run itself failed.
// "serve" as the first argument starts the peer: node sdk_peer_times.mjs serve TOOLS_JSON_FILE.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance } from 'node:perf_hooks';
import { createInterface } from 'node:readline';
import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { SSEServerTransport } from '@modelcontextprotocol/sdk/server/sse.js';
import { CallToolRequestSchema, ListToolsRequestSchema } from '@modelcontextprotocol/sdk/types.js';
import { connect } from './mcp_support.mjs';

const kInFlight = 200;

// The SDK's server over its event-stream transport, answering the given tool list and a light
// call of each tool with a short text.
async function serve(toolsFile) {
  const tools = JSON.parse(readFileSync(toolsFile, 'utf8'));
  const sessions = new Map();
  const httpServer = http.createServer(async (request, response) => {
    const url = new URL(request.url, 'http://localhost');
    if (request.method === 'GET' && url.pathname === '/sse') {
      const server = new Server({ name: 'sdk-peer', version: '1.0.0' }, { capabilities: { tools: {} } });
      server.setRequestHandler(ListToolsRequestSchema, async () => ({ tools }));
      server.setRequestHandler(CallToolRequestSchema, async (call) => ({
        content: [{ type: 'text', text: `- ${call.params.name}: main.tovik` }],
      }));
      const transport = new SSEServerTransport('/messages', response);
      sessions.set(transport.sessionId, transport);
      response.on('close', () => sessions.delete(transport.sessionId));
      await server.connect(transport);
      return;
    }
    const transport = sessions.get(url.searchParams.get('sessionId'));
    if (request.method === 'POST' && url.pathname === '/messages' && transport) {
      await transport.handlePostMessage(request, response);
      return;
    }
    response.writeHead(404).end();
  });
  httpServer.listen(0, '127.0.0.1', () => process.stdout.write(`${JSON.stringify({ port: httpServer.address().port })}\n`));
  process.stdin.resume();
  process.stdin.on('end', () => process.exit(0));
}

const percentile = (values, share) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.ceil(sorted.length * share) - 1)];
};

async function timed(rounds, step) {
  for (let i = 0; i < 20; i += 1) await step();
  const times = [];
  for (let i = 0; i < rounds; i += 1) {
    const started = performance.now();
    await step();
    times.push(performance.now() - started);
  }
  return { p50: percentile(times, 0.5), p99: percentile(times, 0.99) };
}

async function figures(client, tool, rounds) {
  const list = await timed(rounds, () => client.listTools());
  const call = await timed(rounds, async () => {
    const result = await client.callTool({ name: tool, arguments: {} });
    if (result.isError) throw new Error(`${tool} answered an error`);
  });
  const started = performance.now();
  for (let batch = 0; batch < 5; batch += 1) {
    await Promise.all(Array.from({ length: kInFlight }, () => client.callTool({ name: tool, arguments: {} })));
  }
  const callsPerSecond = (5 * kInFlight * 1000) / (performance.now() - started);
  return { toolsList: list, lightCall: call, callsPerSecond };
}

async function measure(port, token, tool, rounds) {
  const studio = await connect(`http://localhost:${port}/tovik-mcp`, token, 'sdk-peer-times');
  const { tools } = await studio.listTools();
  const studioFigures = await figures(studio, tool, rounds);
  await studio.close();

  const folder = mkdtempSync(join(tmpdir(), 'tovik-sdk-peer-'));
  const toolsFile = join(folder, 'tools.json');
  writeFileSync(toolsFile, JSON.stringify(tools));
  const peer = spawn(process.execPath, [new URL(import.meta.url).pathname, 'serve', toolsFile], {
    stdio: ['pipe', 'pipe', 'inherit'],
  });
  try {
    const [line] = await once(createInterface({ input: peer.stdout }), 'line');
    const { port: peerPort } = JSON.parse(line);
    const sdk = await connect(`http://localhost:${peerPort}/sse`, 'none', 'sdk-peer-times');
    const sdkFigures = await figures(sdk, tool, rounds);
    await sdk.close();
    return { studio: studioFigures, sdk: sdkFigures };
  } finally {
    peer.stdin.end();
    peer.kill();
    rmSync(folder, { recursive: true, force: true });
  }
}

const [first, ...rest] = process.argv.slice(2);
try {
  if (first === 'serve') {
    await serve(rest[0]);
  } else {
    const [token, tool, rounds = '300'] = rest;
    process.stdout.write(JSON.stringify(await measure(first, token, tool, Number(rounds))));
    process.exit(0);
  }
} catch (error) {
  process.stderr.write(`${error.stack ?? error}\n`);
  process.exit(2);
}
