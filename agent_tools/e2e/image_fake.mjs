// A stand-in for the image service on the loopback interface: every POST to
// /v1/images/generations answers one PNG of the asked size with the credits it cost, and its
// prompt, model, size and bearer token go to the log file as one JSON line.
// Usage: node image_fake.mjs LOG_FILE. Prints "listening <port>" once it accepts connections.
import fs from 'node:fs';
import http from 'node:http';
import { pngBytes } from './mcp_support.mjs';

const log = process.argv[2];
const server = http.createServer((request, response) => {
  let body = '';
  request.on('data', (chunk) => { body += chunk; });
  request.on('end', () => {
    if (request.method !== 'POST' || request.url !== '/v1/images/generations') {
      response.writeHead(404).end();
      return;
    }
    const asked = JSON.parse(body);
    const [width, height] = String(asked.size ?? '64x64').split('x').map(Number);
    fs.appendFileSync(log, JSON.stringify({ prompt: asked.prompt, model: asked.model, size: asked.size,
      references: (asked.references ?? asked.images ?? []).length,
      authorization: request.headers.authorization ?? '' }) + '\n');
    const answer = {
      images: [{ data: pngBytes(width, height).toString('base64'), mimeType: 'image/png', width, height }],
      text: '', finishReason: 'stop', usage: {}, tovik: { creditsSpent: 4.6, creditsBalance: 95.4 },
    };
    response.writeHead(200, { 'content-type': 'application/json', 'x-request-id': 'fake-1' });
    response.end(JSON.stringify(answer));
  });
});
server.listen(0, '127.0.0.1', () => process.stdout.write(`listening ${server.address().port}\n`));
