// A stand-in for the DeepSeek API on 127.0.0.1: every POST to a path ending in
// "/chat/completions" is answered with a short streamed reply; each request is appended to the
// log file as one JSON line. Prints "listening <port>" once it accepts connections.
// What it answers follows the last message: after a tool's result a short text; a user text
// with "files" calls tovik_list_files, with "ask" tovik_ask_user, with "clone" tovik_git_clone;
// "Blue" gets its own answer; "look first" a text and then a call of a tool the studio has not; a
// request for a commit message "Rework <first file>"; a document review one finding on the line with
// "Review me"; a user text "shell: <command>" calls run_shell with that command, "tool: <name> <JSON>"
// calls that tool with those arguments; one with "slowly" is
// held until a request to "/release" comes, then
// answered "Slow work done."; anything else "Hello from the fake".
// Usage: node deep_seek_fake.mjs <log file>
import {createServer} from 'node:http';
import {appendFileSync} from 'node:fs';

const logFile = process.argv[2];
const chunk = (delta, extra = {}) => `data: ${JSON.stringify({choices: [{delta, ...extra}]})}\n\n`;

let calls = 0;
// Replies held back until "/release", so a test can act while the agent's turn runs.
let held = [];
const toolCall = (name, args) => chunk({tool_calls: [{index: 0, id: `call_${++calls}`, type: 'function',
                                                      function: {name, arguments: JSON.stringify(args)}}]},
                                       {finish_reason: 'tool_calls'});

function contentOf(message) {
  if (typeof message?.content === 'string') return message.content;
  if (Array.isArray(message?.content)) return message.content.map((part) => part.text ?? '').join('');
  return '';
}

function reply(body) {
  const messages = Array.isArray(body?.messages) ? body.messages : [];
  const last = messages[messages.length - 1];
  if (last?.role === 'tool') {
    const text = calls > 0 && /tovik_list_files|\.tovik/.test(contentOf(last)) ? 'I listed the screens.' : 'Over to you.';
    return [chunk({content: text}, {finish_reason: 'stop'})];
  }
  const text = contentOf([...messages].reverse().find((message) => message.role === 'user'));
  // The editor's review of its open document: one finding on the line that holds "Review me".
  if (/You review one document/.test(contentOf(messages[0]))) {
    const line = text.split('\n').findIndex((row) => row.includes('Review me'));
    const findings = line < 0 ? [] : [{line: line - 1, column: 3, message: 'The fake model doubts this title.'}];
    return [chunk({content: JSON.stringify(findings)}, {finish_reason: 'stop'})];
  }
  // The git window's request for a commit message names the changed files in its user text.
  if (/You write commit messages/.test(contentOf(messages[0]))) {
    const file = /^- (\S+) /m.exec(text)?.[1] ?? 'nothing';
    return [chunk({content: `Rework ${file}`}), chunk({content: '\n\n- from the fake'}, {finish_reason: 'stop'})];
  }
  const named = /^tool: (\S+) (.*)$/m.exec(text);
  if (named) return [toolCall(named[1], JSON.parse(named[2]))];
  const shell = /^shell: (.*)$/m.exec(text);
  if (shell) return [toolCall('run_shell', {command: shell[1]})];
  if (/slowly/i.test(text)) return [chunk({content: 'Slow work done.'}, {finish_reason: 'stop'})];
  if (/Blue/.test(text)) return [chunk({content: 'Blue it is.'}, {finish_reason: 'stop'})];
  if (/look first/i.test(text)) return [chunk({content: 'Looking first.'}), toolCall('tovik_no_such_tool', {})];
  if (/files/i.test(text)) return [toolCall('tovik_list_files', {})];
  if (/ask/i.test(text))
    return [toolCall('tovik_ask_user', {questions: [{question: 'Which colour?', options: ['Red', 'Blue']}]})];
  if (/clone/i.test(text)) return [toolCall('tovik_git_clone', {url: 'https://example.invalid/demo.git'})];
  return [chunk({content: 'Hello'}), chunk({content: ' from the fake'}, {finish_reason: 'stop'})];
}

const server = createServer((request, response) => {
  let body = '';
  request.on('data', (part) => { body += part; });
  request.on('end', () => {
    let parsed = null;
    try { parsed = JSON.parse(body); } catch { parsed = null; }
    appendFileSync(logFile, JSON.stringify({method: request.method, url: request.url,
                                            authorization: request.headers.authorization ?? null,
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
    const parts = reply(parsed);
    const send = () => {
      response.writeHead(200, {'content-type': 'text/event-stream'});
      for (const part of parts) response.write(part);
      response.end('data: [DONE]\n\n');
    };
    if (parts[0].includes('Slow work done.')) held.push(send); else send();
  });
});
server.listen(0, '127.0.0.1', () => process.stdout.write(`listening ${server.address().port}\n`));
