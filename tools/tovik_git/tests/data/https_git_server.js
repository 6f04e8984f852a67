// A git smart-HTTP server for the engine's tests: `git http-backend` behind node's https with
// Basic auth. Usage: node https_git_server.js <repos folder> <key> <cert> <user> <token>
// With "-" for the key it serves plain http to anyone: node https_git_server.js <repos folder> -
// Prints the port it listens on, on 127.0.0.1, as its first line.
'use strict';
const http = require('http');
const https = require('https');
const fs = require('fs');
const { spawn } = require('child_process');

const [root, keyFile, certFile, user, token] = process.argv.slice(2);
const plain = keyFile === '-';
const expected = 'Basic ' + Buffer.from(user + ':' + token).toString('base64');

const serve = (req, res) => {
  if (!plain && req.headers.authorization !== expected) {
    res.writeHead(401, { 'WWW-Authenticate': 'Basic realm="git"' });
    res.end('unauthorized');
    return;
  }
  const url = new URL(req.url, 'https://127.0.0.1');
  const backend = spawn('git', ['http-backend'], {
    env: {
      ...process.env,
      GIT_PROJECT_ROOT: root,
      GIT_HTTP_EXPORT_ALL: '1',
      PATH_INFO: decodeURIComponent(url.pathname),
      QUERY_STRING: url.search.slice(1),
      REQUEST_METHOD: req.method,
      CONTENT_TYPE: req.headers['content-type'] || '',
      ...(plain ? {} : { REMOTE_USER: user }),
      REMOTE_ADDR: '127.0.0.1',
    },
  });
  req.pipe(backend.stdin);
  let head = Buffer.alloc(0);
  let headDone = false;
  backend.stdout.on('data', (chunk) => {
    if (headDone) { res.write(chunk); return; }
    head = Buffer.concat([head, chunk]);
    const end = head.indexOf('\r\n\r\n');
    if (end < 0) return;
    headDone = true;
    let status = 200;
    const headers = {};
    for (const line of head.slice(0, end).toString().split('\r\n')) {
      const colon = line.indexOf(':');
      const name = line.slice(0, colon).trim();
      const value = line.slice(colon + 1).trim();
      if (name.toLowerCase() === 'status') status = parseInt(value, 10);
      else headers[name] = value;
    }
    res.writeHead(status, headers);
    res.write(head.slice(end + 4));
  });
  backend.on('close', () => res.end());
};
const server = plain
  ? http.createServer(serve)
  : https.createServer({ key: fs.readFileSync(keyFile), cert: fs.readFileSync(certFile) }, serve);
server.listen(0, '127.0.0.1', () => console.log(server.address().port));
