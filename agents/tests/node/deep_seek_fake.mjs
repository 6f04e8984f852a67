// A stand-in for the DeepSeek API on 127.0.0.1: every POST to a path ending in
// "/chat/completions" is answered with a short streamed reply; each request is appended to the
// log file as one JSON line. Prints "listening <port>" once it accepts connections.
// Usage: node deep_seek_fake.mjs <log file>
import {createServer} from 'node:http';
import {appendFileSync} from 'node:fs';

const logFile = process.argv[2];
const chunk = (delta, extra = {}) => `data: ${JSON.stringify({choices: [{delta, ...extra}]})}\n\n`;

const server = createServer((request, response) => {
  let body = '';
  request.on('data', (part) => { body += part; });
  request.on('end', () => {
    appendFileSync(logFile, JSON.stringify({method: request.method, url: request.url,
                                            authorization: request.headers.authorization ?? null}) + '\n');
    if (request.method !== 'POST' || !request.url.endsWith('/chat/completions')) {
      response.writeHead(404, {'content-type': 'application/json'});
      response.end('{"error":"not found"}');
      return;
    }
    response.writeHead(200, {'content-type': 'text/event-stream'});
    response.write(chunk({content: 'Hello'}));
    response.write(chunk({content: ' from the fake'}, {finish_reason: 'stop'}));
    response.end('data: [DONE]\n\n');
  });
});
server.listen(0, '127.0.0.1', () => process.stdout.write(`listening ${server.address().port}\n`));
