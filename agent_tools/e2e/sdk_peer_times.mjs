// Times the protocol client against the studio's tool server and, in the same run, against the
// SDK's own server listing the same tools. Usage: node sdk_peer_times.mjs PORT TOKEN TOOL [ROUNDS].
// Prints {"studio": FIGURES, "sdk": FIGURES} where FIGURES holds the p50 and p99 in milliseconds
// of tools/list and of one light call (the two servers asked in turn, call by call, so that both
// meet the same machine and the same warmed client), how many were timed and the count of those
// the client spent partly in its own garbage collection, the calls a second with many in flight on one
// session through the client, and the calls a second of a lean client that pipelines its posts on
// one kept connection; exits 2 when the run itself failed.
// "serve" as the first argument starts the peer: node sdk_peer_times.mjs serve TOOLS_JSON_FILE.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import { readFileSync, writeFileSync, mkdtempSync, rmSync } from 'node:fs';
import http from 'node:http';
import net from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { performance, PerformanceObserver } from 'node:perf_hooks';
import { createInterface } from 'node:readline';
import { Server } from '@modelcontextprotocol/sdk/server/index.js';
import { SSEServerTransport } from '@modelcontextprotocol/sdk/server/sse.js';
import { CallToolRequestSchema, ListToolsRequestSchema } from '@modelcontextprotocol/sdk/types.js';
import { connect } from './mcp_support.mjs';

const kInFlight = 200;
const kPipelined = 2000;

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

// The client's own garbage collections while it runs, as [start, end] in its clock.
const collections = [];
new PerformanceObserver((list) => {
  for (const entry of list.getEntries()) collections.push([entry.startTime, entry.startTime + entry.duration]);
}).observe({ entryTypes: ['gc'] });
// Collections run one at a time, so both their starts and their ends come in order.
const collectedDuring = ([from, to]) => {
  let low = 0;
  let high = collections.length;
  while (low < high) {
    const middle = (low + high) >> 1;
    if (collections[middle][1] <= from) low = middle + 1; else high = middle;
  }
  return low < collections.length && collections[low][0] < to;
};

// Run with --expose-gc, the client empties its young generation before every timed step and
// collects whole every few hundred rounds, so that its own pauses fall between the timed steps
// rather than into whichever server's call they happen to meet.
const kWholeCollectionEvery = 250;
const collectBetweenSteps = (round) => {
  if (typeof globalThis.gc !== 'function') return;
  globalThis.gc(round % kWholeCollectionEvery === 0 ? undefined : { type: 'minor' });
};

// Both servers' steps taken in turn, call by call, the one going first changing every round so
// that neither always follows the other; each side's p50 and p99, and how many of its timed
// steps the client still spent partly collecting its own garbage (such a pause is neither server's).
async function timedInTurn(rounds, steps) {
  for (let i = 0; i < 20; i += 1) for (const step of steps) await step();
  const spans = steps.map(() => []);
  for (let round = 0; round < rounds; round += 1) {
    for (let turn = 0; turn < steps.length; turn += 1) {
      const side = (round + turn) % steps.length;
      collectBetweenSteps(round);
      const started = performance.now();
      await steps[side]();
      spans[side].push([started, performance.now()]);
    }
  }
  // The observer hears of the last collections a turn later.
  await new Promise((resolve) => setTimeout(resolve, 20));
  return spans.map((sideSpans) => {
    const values = sideSpans.map(([from, to]) => to - from);
    return { p50: percentile(values, 0.5), p99: percentile(values, 0.99), calls: values.length,
             clientCollecting: sideSpans.filter(collectedDuring).length };
  });
}

const lightCall = (client, tool) => async () => {
  const result = await client.callTool({ name: tool, arguments: {} });
  if (result.isError) throw new Error(`${tool} answered an error`);
};

async function inFlight(client, tool) {
  const started = performance.now();
  for (let batch = 0; batch < 5; batch += 1) {
    await Promise.all(Array.from({ length: kInFlight }, () => client.callTool({ name: tool, arguments: {} })));
  }
  return (5 * kInFlight * 1000) / (performance.now() - started);
}

// A lean client on raw sockets: the event stream, then every request posted back to back on one
// kept connection without waiting for the answers before; the calls a second until the last
// reply is on the stream.
async function pipelined({ port, streamPath, token }, tool, calls) {
  const authorization = token ? `Authorization: Bearer ${token}\r\n` : '';
  const stream = net.connect(port, '127.0.0.1');
  stream.setNoDelay(true);
  stream.write(`GET ${streamPath} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n${authorization}Accept: text/event-stream\r\n\r\n`);
  let received = '';
  let replies = 0;
  let onReply = () => {};
  let onEndpoint;
  const endpoint = new Promise((resolve) => { onEndpoint = resolve; });
  stream.on('data', (bytes) => {
    received += bytes.toString('latin1');
    const at = received.indexOf('event: endpoint');
    if (at >= 0 && received.indexOf('\n', received.indexOf('data: ', at)) > 0) {
      const from = received.indexOf('data: ', at) + 6;
      onEndpoint(received.slice(from, received.indexOf('\n', from)).trim());
    }
    let cut = received.lastIndexOf('\n\n');
    if (cut < 0) return;
    const done = received.slice(0, cut);
    received = received.slice(cut + 2);
    for (let i = done.indexOf('"result"'); i >= 0; i = done.indexOf('"result"', i + 1)) replies += 1;
    onReply();
  });
  const messagePath = await endpoint;
  received = '';
  const poster = net.connect(port, '127.0.0.1');
  poster.setNoDelay(true);
  poster.on('data', () => {});
  const post = (body) => `POST ${messagePath} HTTP/1.1\r\nHost: 127.0.0.1:${port}\r\n${authorization}` +
    `Content-Type: application/json\r\nContent-Length: ${Buffer.byteLength(body)}\r\n\r\n${body}`;
  const allIn = (count) => new Promise((resolve) => {
    onReply = () => { if (replies >= count) resolve(); };
    onReply();
  });
  poster.write(post(JSON.stringify({ jsonrpc: '2.0', id: 0, method: 'initialize', params: {
    protocolVersion: '2024-11-05', capabilities: {}, clientInfo: { name: 'pipelined', version: '1.0.0' } } })) +
    post(JSON.stringify({ jsonrpc: '2.0', method: 'notifications/initialized' })));
  await allIn(1);
  const call = (id) => post(JSON.stringify({ jsonrpc: '2.0', id, method: 'tools/call', params: { name: tool, arguments: {} } }));
  const started = performance.now();
  let requests = '';
  for (let id = 1; id <= calls; id += 1) requests += call(id);
  poster.write(requests);
  await allIn(1 + calls);
  const callsPerSecond = (calls * 1000) / (performance.now() - started);
  poster.destroy();
  stream.destroy();
  return callsPerSecond;
}

async function measure(port, token, tool, rounds) {
  const studio = await connect(`http://localhost:${port}/tovik-mcp`, token, 'sdk-peer-times');
  const { tools } = await studio.listTools();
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
    const sides = [
      { client: studio, lean: { port: Number(port), streamPath: '/tovik-mcp', token } },
      { client: sdk, lean: { port: peerPort, streamPath: '/sse', token: '' } },
    ];
    const lists = await timedInTurn(rounds, sides.map(({ client }) => () => client.listTools()));
    const calls = await timedInTurn(rounds, sides.map(({ client }) => lightCall(client, tool)));
    const figures = [];
    for (const [side, { client, lean }] of sides.entries()) {
      // The lean client's first run warms both ends; the second is the figure.
      await pipelined(lean, tool, kPipelined);
      figures.push({
        toolsList: lists[side],
        lightCall: calls[side],
        callsPerSecond: await inFlight(client, tool),
        pipelinedPerSecond: await pipelined(lean, tool, kPipelined),
      });
    }
    await sdk.close();
    await studio.close();
    return { studio: figures[0], sdk: figures[1] };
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
