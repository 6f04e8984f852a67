// A loopback HTTP server for tests.
// Usage: node scripted_http_server.js <script.json> <log file> [<stats file> [<key.pem> <cert.pem>]]
// With a key and certificate it speaks https. The stats file holds {"maxConcurrent": n}, the most
// requests that were being answered at one time.
// The script is a list of answers given to requests in turn (the last one repeats):
//   {"status": 200, "headers": [["Content-Type", "text/plain"]], "body": "text", "bodyHex": "c3a9"}
// Each request is appended to the log as one JSON line: method, url, headers in arrival order,
// body. The server prints "listening <port>" once it accepts connections.
// The script may instead be {"routes": {"/path": [answers…]}}: each path (without its query) then
// has its answers in turn, and a path without a route answers 404. An answer's "delayMs" holds it
// back that long; an answer with "ifHeader": [name, value] is given (and does not use up a turn)
// whenever the request carries that header value; one with "afterPath": path likewise once a request
// to that path has arrived (the state a stand-in platform is in after a step; "POST /path" waits for
// a request of that method). An answer with "method" is given only to requests of that method. An answer with
// "hang": true never answers; when every answer a request may get has "ownTurns": true, those
// answers are taken in turn by the requests of that method alone, whatever else reached the path;
// "trickleMs" sends the body one byte at a time that many milliseconds apart; "bodyFile" streams
// that file as the body. "chunks": [{"body" | "bodyHex", "afterMs"}…] writes each piece after its
// wait (headers go out at once) and then ends the answer, unless "holdOpen" is true. In a "body" text, "{{origin}}" stands for the server's own scheme, host
// and port.
const fs = require('fs');
const http = require('http');
const https = require('https');

const script = JSON.parse(fs.readFileSync(process.argv[2], 'utf8'));
const logFile = process.argv[3];
const statsFile = process.argv[4];
let served = 0;
let answering = 0;
let maxConcurrent = 0;

function began() {
  answering += 1;
  if (answering > maxConcurrent) {
    maxConcurrent = answering;
    if (statsFile) fs.writeFileSync(statsFile, JSON.stringify({maxConcurrent}));
  }
}
const routeServed = {};
const seenPaths = new Set();

function answerFor(url, request) {
  if (Array.isArray(script)) {
    const answer = script[Math.min(served, script.length - 1)];
    served += 1;
    return answer;
  }
  const path = url.split('?')[0];
  seenPaths.add(path);
  seenPaths.add(request.method + ' ' + path);
  const routed = script.routes[path];
  if (!routed) return {status: 404, body: ''};
  const answers = routed.filter((answer) => !answer.method || answer.method === request.method);
  if (answers.length === 0) return {status: 405, body: ''};
  for (const answer of answers) {
    if (answer.ifHeader && request.headers[answer.ifHeader[0].toLowerCase()] === answer.ifHeader[1]) return answer;
  }
  for (const answer of answers) {
    if (answer.afterPath && answer.afterPath !== path && answer.afterPath !== request.method + ' ' + path &&
        seenPaths.has(answer.afterPath)) {
      return answer;
    }
  }
  const plain = answers.filter((answer) => !answer.ifHeader && !answer.afterPath);
  // Answers that all count their own turns are taken in turn by requests of their method alone.
  const turns = plain.length > 0 && plain.every((answer) => answer.ownTurns) ? request.method + ' ' + path : path;
  const index = routeServed[turns] || 0;
  routeServed[turns] = index + 1;
  return plain[Math.min(index, plain.length - 1)];
}

const handler = (request, response) => {
  began();
  let ended = false;
  const end = () => {
    if (!ended) answering -= 1;
    ended = true;
  };
  response.on('close', end);
  response.on('finish', end);
  const chunks = [];
  request.on('data', (chunk) => chunks.push(chunk));
  request.on('end', () => {
    const headers = [];
    for (let i = 0; i < request.rawHeaders.length; i += 2) {
      headers.push([request.rawHeaders[i], request.rawHeaders[i + 1]]);
    }
    const entry = {method: request.method, url: request.url, headers, body: Buffer.concat(chunks).toString('utf8')};
    fs.appendFileSync(logFile, JSON.stringify(entry) + '\n');
    const answer = answerFor(request.url, request);
    if (answer.hang) return;
    const reply = () => {
      for (const [name, value] of answer.headers || []) response.setHeader(name, value);
      response.statusCode = answer.status || 200;
      if (answer.bodyFile) {
        response.setHeader('Content-Length', fs.statSync(answer.bodyFile).size);
        fs.createReadStream(answer.bodyFile).pipe(response);
        return;
      }
      const origin = `${process.argv[6] ? 'https' : 'http'}://127.0.0.1:${server.address().port}`;
      if (answer.chunks) {
        response.flushHeaders();
        const pieces = answer.chunks.slice();
        const writeNext = () => {
          if (response.destroyed) return;
          const piece = pieces.shift();
          if (!piece) {
            if (!answer.holdOpen) response.end();
            return;
          }
          setTimeout(() => {
            if (response.destroyed) return;
            response.write(piece.bodyHex !== undefined ? Buffer.from(piece.bodyHex, 'hex') : Buffer.from(piece.body || ''));
            writeNext();
          }, piece.afterMs || 0);
        };
        writeNext();
        return;
      }
      const body = answer.bodyHex !== undefined ?
          Buffer.from(answer.bodyHex, 'hex') :
          Buffer.from((answer.body || '').split('{{origin}}').join(origin));
      if (!answer.trickleMs) {
        response.end(body);
        return;
      }
      response.setHeader('Content-Length', body.length);
      let at = 0;
      const timer = setInterval(() => {
        if (at >= body.length || response.destroyed) {
          clearInterval(timer);
          response.end();
          return;
        }
        response.write(body.subarray(at, at + 1));
        at += 1;
      }, answer.trickleMs);
    };
    if (answer.delayMs) setTimeout(reply, answer.delayMs);
    else reply();
  });
};
const server = process.argv[6] ?
    https.createServer(
        {key: fs.readFileSync(process.argv[5]), cert: fs.readFileSync(process.argv[6])}, handler) :
    http.createServer(handler);
server.keepAliveTimeout = 60000;
server.listen(0, '127.0.0.1', () => {
  process.stdout.write('listening ' + server.address().port + '\n');
});
process.stdin.on('end', () => process.exit(0));
process.stdin.resume();
