// Plays an open page on the website preview's bridge:
//   node bridge_page.mjs PORT ONE_USE_ADDRESS SRC
// The page first trades the one-use address for a cookie of its own, as a browser does.
// A socket from another origin is refused; the page's own socket gets the commands and sends a
// pick of the element with the source marker SRC; a frame past the bound is closed with 1009.
import http from 'node:http';
import WebSocket from 'ws';

const [port, oneUse, src] = process.argv.slice(2);
const cookie = await new Promise((resolve, reject) => {
  http.get(oneUse, (response) => {
    response.resume();
    const set = response.headers['set-cookie']?.[0];
    if (response.statusCode !== 303 || !set) reject(new Error(`the trade answered ${response.statusCode}`));
    else resolve(set.split(';')[0]);
  }).on('error', reject);
});
const address = `ws://localhost:${port}/_bridge`;
const own = `http://localhost:${port}`;

function open(origin, headers = {}) {
  return new Promise((resolve, reject) => {
    const socket = new WebSocket(address, { origin, headers: { Cookie: cookie, ...headers }, maxPayload: 1 << 24 });
    socket.once('open', () => resolve(socket));
    socket.once('unexpected-response', (_, response) => reject(new Error(`status ${response.statusCode}`)));
    socket.once('error', reject);
  });
}

function closed(socket) {
  return new Promise((resolve) => socket.once('close', (code) => resolve(code)));
}

function fail(why) {
  console.error(`FAILED: ${why}`);
  process.exit(1);
}

const refused = await open('http://localhost:1').then(() => 'opened', (error) => error.message);
if (refused !== 'status 403') fail(`a foreign page's socket was not refused: ${refused}`);
const noCookie = await open(own, { Cookie: '' }).then(() => 'opened', (error) => error.message);
if (noCookie !== 'status 401') fail(`a socket without the token was not refused: ${noCookie}`);

const page = await open(own);
page.send(JSON.stringify({ type: 'selected', name: 'h1', src, left: 1, top: 2, width: 30, height: 10 }));

const big = await open(own);
const bigClosed = closed(big);
big.send('x'.repeat(5 * 1024 * 1024));
const code = await bigClosed;
if (code !== 1009) fail(`a 5 MiB frame closed with ${code}, not 1009`);

// The pick must reach the studio before the page goes.
await new Promise((resolve) => setTimeout(resolve, 500));
page.close(1000);
console.log('bridge: refused foreign and tokenless sockets, sent the pick, 1009 for 5 MiB');
