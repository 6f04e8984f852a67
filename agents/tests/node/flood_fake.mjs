// A stand-in for the chat-completions API on 127.0.0.1 that answers a user text by its first word:
//   "flood <bytes per second> [held]": valid text in 4 KB deltas at that rate, without end; held,
//     after its first delta it waits for a request to /release;
//   "bytes": a 200 answer under text/event-stream, a few words of text, then random bytes;
//   "shape <paragraph|mixed|table|images|fence> <bytes> [<bytes per second>]": a reply of that
//     shape and size in 4 KB deltas (as fast as read without a rate), then its end, noting its
//     start and each tenth of it sent, with the studio's interface thread's processor time then
//     when "<log file>.pid" names the studio's process;
//   anything else: "Short answer.".
// Each request's last user text is appended to the log file as one JSON line, and each answer's
// end (finished, or the studio's hanging up) too. Prints "listening <port>" once it accepts
// connections.
// A request to /release lets the held floods go on.
// Usage: node flood_fake.mjs <log file>
import {createServer} from 'node:http';
import {appendFileSync, readFileSync} from 'node:fs';
import {randomBytes} from 'node:crypto';

const logFile = process.argv[2];
const note = (entry) => appendFileSync(logFile, JSON.stringify({...entry, at: Date.now()}) + '\n');
const event = (delta, extra = {}) => `data: ${JSON.stringify({choices: [{delta, ...extra}]})}\n\n`;
const kDelta = 4096;
// The held floods, each waiting to go on.
let held = [];

// The processor time of the studio's interface thread in milliseconds, read as a delta is written,
// so that a measure of what each tenth of a reply cost is not as coarse as a sampler's period.
function studioCpuMs() {
  try {
    const pid = readFileSync(`${logFile}.pid`, 'utf8').trim();
    return Number(readFileSync(`/proc/${pid}/task/${pid}/schedstat`, 'utf8').split(' ')[0]) / 1e6;
  } catch {
    return null;
  }
}

function lastUserText(body) {
  const messages = Array.isArray(body?.messages) ? body.messages : [];
  const user = [...messages].reverse().find((message) => message.role === 'user');
  const content = typeof user?.content === 'string' ? user.content : '';
  // The studio puts its editor context under the question.
  return content.split('\n\n')[0].trim();
}

// The text of one shape, `size` bytes long.
function shapeText(shape, size) {
  let text = '';
  let i = 0;
  if (shape === 'table') {
    const columns = 2000;
    text = '|' + Array.from({length: columns}, (_, c) => ` h${c} |`).join('') + '\n';
    text += '|' + '---|'.repeat(columns) + '\n';
    while (text.length < size) text += '|' + Array.from({length: columns}, (_, c) => ` ${(c + i) % 10} |`).join('') + '\n', i++;
    return text;
  }
  if (shape === 'fence') {
    text = '```js\n';
    while (text.length < size) text += `const value${i} = compute(value${i++});\n`;
    return text;
  }
  while (text.length < size) {
    if (shape === 'images') text += '![[]()';
    else if (shape === 'paragraph') text += `Word ${i++} of one long paragraph, written without a break. `;
    else {
      text += `## Part ${i}\n\nSome *words* about part ${i}, with \`code\` and a [link](https://example.com/${i}).\n\n`;
      text += `- one\n- two\n  - nested\n\n\`\`\`cpp\nint part = ${i};\n\`\`\`\n\n`;
      if (i % 50 === 0) text += `| a | b | c |\n|---|---|---|\n| ${i} | 2 | 3 |\n\n`;
      i++;
    }
  }
  return text.slice(0, size);
}

// Writes the deltas of `next` at `rate` bytes per second (as fast as the socket takes them
// without one), until `next` gives none or the studio hangs up.
function stream(request, response, next, rate, finish) {
  let gone = false;
  const started = Date.now();
  let sent = 0;
  response.on('close', () => {
    if (!response.writableEnded) note({event: 'hung up', sent});
    gone = true;
  });
  const pump = () => {
    while (!gone) {
      const delta = next();
      if (delta === null) {
        response.end(finish);
        note({event: 'finished', sent});
        return;
      }
      sent += delta.length;
      const more = response.write(delta);
      if (rate) {
        const due = started + (sent / rate) * 1000;
        setTimeout(pump, Math.max(0, due - Date.now()));
        return;
      }
      if (!more) {
        response.once('drain', pump);
        return;
      }
    }
  };
  pump();
}

function answer(request, response, text) {
  const [word, ...rest] = text.split(/\s+/);
  response.writeHead(200, {'content-type': 'text/event-stream'});
  if (word === 'flood') {
    const rate = Number(rest[0] || 1000000);
    let i = 0;
    const delta = () => {
      let piece = '';
      while (piece.length < kDelta) piece += `Flood word ${i++}. `;
      return event({content: piece});
    };
    if (rest[1] === 'held') {
      response.write(delta());
      held.push(() => (response.destroyed ? note({event: 'hung up', sent: kDelta}) : stream(request, response, delta, rate, '')));
    } else {
      stream(request, response, delta, rate, '');
    }
  } else if (word === 'bytes') {
    response.write(event({content: 'The start of a reply. '}));
    let left = 64;
    stream(request, response, () => (left-- > 0 ? randomBytes(1024) : null), 0, '');
  } else if (word === 'shape') {
    const body = shapeText(rest[0], Number(rest[1] || 1 << 20));
    let at = 0;
    let tenth = 0;
    const delta = () => {
      // The first delta and each tenth of the reply sent are noted, for a measure of what each
      // tenth cost the studio from the reply's start, apart from the question's own.
      if (at === 0) note({event: 'progress', tenth: 0, sent: 0, cpu: studioCpuMs()});
      while (tenth < 10 && at >= (body.length * (tenth + 1)) / 10)
        note({event: 'progress', tenth: ++tenth, sent: at, cpu: studioCpuMs()});
      if (at >= body.length) return null;
      const piece = body.slice(at, at + kDelta);
      at += kDelta;
      return event({content: piece});
    };
    stream(request, response, delta, Number(rest[2] || 0), event({}, {finish_reason: 'stop'}) + 'data: [DONE]\n\n');
  } else {
    response.end(event({content: 'Short answer.'}, {finish_reason: 'stop'}) + 'data: [DONE]\n\n');
  }
}

const server = createServer((request, response) => {
  let body = '';
  request.on('data', (part) => { body += part; });
  request.on('end', () => {
    let parsed = null;
    try { parsed = JSON.parse(body); } catch { parsed = null; }
    const text = lastUserText(parsed);
    note({method: request.method, url: request.url, text});
    if (request.url === '/release') {
      const going = held;
      held = [];
      going.forEach((go) => go());
      note({event: 'released', floods: going.length});
      response.end(`released ${going.length}\n`);
      return;
    }
    if (!request.url.endsWith('/chat/completions')) {
      response.writeHead(404);
      response.end();
      return;
    }
    answer(request, response, text);
  });
});
server.listen(0, '127.0.0.1', () => console.log(`listening ${server.address().port}`));
