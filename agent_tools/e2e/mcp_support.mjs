// Starting the tool server and talking to it: the protocol client, raw HTTP and a raw
// server-sent-events client that keeps an older protocol revision.
import { spawn } from 'node:child_process';
import { once } from 'node:events';
import http from 'node:http';
import { createInterface } from 'node:readline';
import zlib from 'node:zlib';
import { Client } from '@modelcontextprotocol/sdk/client/index.js';
import { SSEClientTransport } from '@modelcontextprotocol/sdk/client/sse.js';

// Runs the test server until stop(); resolves once it prints where it listens.
export async function startServer(program, args) {
  const child = spawn(program, args, { stdio: ['pipe', 'pipe', 'inherit'] });
  const lines = createInterface({ input: child.stdout });
  const [line] = await Promise.race([
    once(lines, 'line'),
    once(child, 'exit').then(([code]) => { throw new Error(`the server ended with ${code}`); }),
  ]);
  const ready = JSON.parse(line);
  return { ...ready, child, stop: () => stopServer(child) };
}

// Ends the server by closing its input; one that has already ended, or does not end within
// 10 s, does not hold the run (the latter is killed and fails the stop).
async function stopServer(child) {
  if (child.exitCode !== null || child.signalCode !== null) return;
  const exited = once(child, 'exit');
  child.stdin.end();
  let timer;
  const late = new Promise((resolve) => { timer = setTimeout(resolve, 10000, 'late'); });
  const outcome = await Promise.race([exited, late]);
  clearTimeout(timer);
  if (outcome === 'late') {
    child.kill('SIGKILL');
    throw new Error('the server did not end within 10 s of its input closing');
  }
}

export async function connect(url, token, name = 'agent-tools-e2e') {
  const client = new Client({ name, version: '1.0.0' });
  const transport = new SSEClientTransport(new URL(url), {
    requestInit: { headers: { Authorization: `Bearer ${token}` } },
  });
  await client.connect(transport);
  return client;
}

export const textOf = (result) => result.content.map((item) => item.text ?? '').join('');

// One raw request: resolves { status, headers, body } (a stream's first bytes for event streams).
export function rawRequest(port, { method = 'GET', path = '/tovik-mcp', headers = {}, body } = {}) {
  if (body !== undefined) headers = { ...headers, 'Content-Length': Buffer.byteLength(body) };
  return new Promise((resolve, reject) => {
    const request = http.request({ host: '127.0.0.1', port, method, path, headers }, (response) => {
      let text = '';
      response.setEncoding('utf8');
      response.on('data', (chunk) => {
        text += chunk;
        if (response.headers['content-type'] === 'text/event-stream') {
          response.destroy();
          resolve({ status: response.statusCode, headers: response.headers, body: text });
        }
      });
      response.on('end', () => resolve({ status: response.statusCode, headers: response.headers, body: text }));
    });
    request.on('error', reject);
    if (body !== undefined) request.write(body);
    request.end();
  });
}

// A client of our own at a chosen revision: it opens the stream, learns its message address and
// sends requests whose replies it reads off the stream.
export async function rawSession(port, token) {
  const auth = { Authorization: `Bearer ${token}`, Host: `127.0.0.1:${port}` };
  const waiting = new Map();
  let endpoint;
  const opened = new Promise((resolve, reject) => {
    const request = http.get({ host: '127.0.0.1', port, path: '/tovik-mcp', headers: auth }, (response) => {
      response.setEncoding('utf8');
      let buffer = '';
      response.on('data', (chunk) => {
        buffer += chunk;
        let end;
        while ((end = buffer.indexOf('\n\n')) >= 0) {
          const event = buffer.slice(0, end);
          buffer = buffer.slice(end + 2);
          const kind = /^event: (.*)$/m.exec(event)?.[1];
          const data = /^data: (.*)$/m.exec(event)?.[1];
          if (kind === 'endpoint') {
            endpoint = data;
            resolve(response);
          } else if (kind === 'message') {
            const message = JSON.parse(data);
            waiting.get(message.id)?.(message);
            waiting.delete(message.id);
          }
        }
      });
    });
    request.on('error', reject);
  });
  const stream = await opened;
  let nextId = 1;
  return {
    endpoint,
    async request(method, params) {
      const id = nextId++;
      const reply = new Promise((resolve) => waiting.set(id, resolve));
      const posted = await rawRequest(port, {
        method: 'POST', path: endpoint, headers: { ...auth, 'Content-Type': 'application/json' },
        body: JSON.stringify({ jsonrpc: '2.0', id, method, params }),
      });
      if (posted.status !== 202) throw new Error(`posted ${method}: ${posted.status}`);
      return reply;
    },
    close: () => stream.destroy(),
  };
}

// A PNG of the given size, all black.
export function pngBytes(width, height) {
  const crcTable = Array.from({ length: 256 }, (_, n) => {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    return c >>> 0;
  });
  const crc = (bytes) => {
    let c = 0xffffffff;
    for (const b of bytes) c = crcTable[(c ^ b) & 0xff] ^ (c >>> 8);
    return (c ^ 0xffffffff) >>> 0;
  };
  const chunk = (type, data) => {
    const length = Buffer.alloc(4);
    length.writeUInt32BE(data.length);
    const typed = Buffer.concat([Buffer.from(type, 'ascii'), data]);
    const sum = Buffer.alloc(4);
    sum.writeUInt32BE(crc(typed));
    return Buffer.concat([length, typed, sum]);
  };
  const header = Buffer.alloc(13);
  header.writeUInt32BE(width, 0);
  header.writeUInt32BE(height, 4);
  header[8] = 8;
  header[9] = 2;
  const raw = Buffer.alloc((width * 3 + 1) * height);
  return Buffer.concat([
    Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]),
    chunk('IHDR', header),
    chunk('IDAT', zlib.deflateSync(raw)),
    chunk('IEND', Buffer.alloc(0)),
  ]);
}
