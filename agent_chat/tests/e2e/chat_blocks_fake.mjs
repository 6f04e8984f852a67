// A scripted stand-in for the HTTP agent's API on 127.0.0.1, for the chat's block views. Every
// POST to a path ending in "/chat/completions" is answered with a streamed reply chosen by the
// last message; each request is appended to the log file as one JSON line. Prints
// "listening <port>" once it accepts connections.
// - "code": an answer streamed in pieces: a fenced code block, formulas and a link; its end is
//   held until a request to "/release" comes, so the answer is seen streaming however loaded the
//   machine;
// - "notes": thirty lines of notes, streamed;
// - "files": a call of tovik_list_files, whose answer after the result is held until a request
//   to "/release" comes, so the turn stays open;
// - "markdown": a coding reply of a c++ fence, names with underscores, a nested list with a code
//   block in an item and a table, streamed with its end held like "code";
// - "look": a call of tovik_look at the picture given on the command line; the look's own
//   question gets "A purple bar.", and the result an empty answer;
// - anything else: "Hello from the fake".
// Usage: node chat_blocks_fake.mjs <log file> <picture path>
import {createServer} from 'node:http';
import {appendFileSync} from 'node:fs';

const [logFile, picture] = process.argv.slice(2);
const chunk = (delta, extra = {}) => `data: ${JSON.stringify({choices: [{delta, ...extra}]})}\n\n`;
let calls = 0;
let held = [];
const toolCall = (name, args) => chunk({tool_calls: [{index: 0, id: `call_${++calls}`, type: 'function',
                                                      function: {name, arguments: JSON.stringify(args)}}]},
                                       {finish_reason: 'tool_calls'});

function contentOf(message) {
  if (typeof message?.content === 'string') return message.content;
  if (Array.isArray(message?.content)) return message.content.map((part) => part.text ?? '').join('');
  return '';
}

const codeAnswer = ['Here is the title element:', '', '```tovik', 'Text "Welcome" size: 28', '```', '',
                    'Its width follows $w = \\frac{W}{2}$ and the area is', '', '$$A = \\pi r^2$$', '',
                    'See [the guide](https://example.org/guide).', ''].join('\n');
const markdownAnswer = ['Rename my_old_name in utils_v2.py:', '', '```c++', 'int my_old_name = 2 * 3 * 4;', '```', '',
                        '1. Install the tools', '   - Inner item', '2. Run the tests:', '', '   ```sh',
                        '   make test', '   ```', '', '| Name | Role |', '| --- | --- |', '| alice | admin |',
                        ''].join('\n');
const notes = [];
for (let i = 1; i <= 30; ++i) notes.push(`Line ${i} of the notes.`, '');
const notesAnswer = notes.join('\n');

// Pieces of about forty characters, sent 40 ms apart, so the answer streams on screen.
function streamed(text) {
  const parts = [];
  for (let at = 0; at < text.length; at += 40) parts.push(chunk({content: text.slice(at, at + 40)}));
  parts.push(chunk({}, {finish_reason: 'stop'}));
  return {parts, gap: 40};
}

function reply(body) {
  const messages = Array.isArray(body?.messages) ? body.messages : [];
  const last = messages[messages.length - 1];
  if (/You are looking at one picture/.test(contentOf(messages[0])))
    return {parts: [chunk({content: 'A purple bar.'}, {finish_reason: 'stop'})]};
  // No words after the look (whose picture the agent may hand on after its result): a group
  // answered after is folded away, its picture with it.
  const lastTool = messages.findLastIndex((message) => message.role === 'tool');
  if (lastTool >= 0 && /A purple bar/.test(contentOf(messages[lastTool])) &&
      !messages.slice(lastTool).some((message) => message.role === 'assistant'))
    return {parts: [chunk({content: ''}, {finish_reason: 'stop'})]};
  if (last?.role === 'tool') {
    return {parts: [chunk({content: 'I listed the screens.'}, {finish_reason: 'stop'})], hold: true};
  }
  const text = contentOf([...messages].reverse().find((message) => message.role === 'user'));
  if (/markdown/i.test(text)) return {...streamed(markdownAnswer), holdEnd: true};
  if (/code/i.test(text)) return {...streamed(codeAnswer), holdEnd: true};
  if (/notes/i.test(text)) return streamed(notesAnswer);
  if (/files/i.test(text)) return {parts: [toolCall('tovik_list_files', {})]};
  if (/look/i.test(text)) return {parts: [toolCall('tovik_look', {question: 'What is it?', source: picture})]};
  return {parts: [chunk({content: 'Hello'}), chunk({content: ' from the fake'}, {finish_reason: 'stop'})]};
}

const server = createServer((request, response) => {
  let body = '';
  request.on('data', (part) => { body += part; });
  request.on('end', () => {
    let parsed = null;
    try { parsed = JSON.parse(body); } catch { parsed = null; }
    appendFileSync(logFile, JSON.stringify({method: request.method, url: request.url,
                                            last: parsed?.messages?.at?.(-1) ?? null}) + '\n');
    if (request.url === '/release') {
      const released = held;
      held = [];
      for (const send of released) send();
      response.writeHead(200, {'content-type': 'application/json'});
      response.end(JSON.stringify({released: released.length}));
      return;
    }
    if (request.method !== 'POST' || !request.url.endsWith('/chat/completions')) {
      response.writeHead(404, {'content-type': 'application/json'});
      response.end('{"error":"not found"}');
      return;
    }
    const {parts, gap = 0, hold = false, holdEnd = false} = reply(parsed);
    const send = () => {
      response.writeHead(200, {'content-type': 'text/event-stream'});
      let index = 0;
      const next = () => {
        if (holdEnd && index === parts.length - 1) {
          held.push(() => { response.write(parts[index++]); response.end('data: [DONE]\n\n'); });
          return;
        }
        if (index < parts.length) {
          response.write(parts[index++]);
          setTimeout(next, gap);
          return;
        }
        response.end('data: [DONE]\n\n');
      };
      next();
    };
    if (hold) held.push(send); else send();
  });
});
server.listen(0, '127.0.0.1', () => console.log(`listening ${server.address().port}`));
