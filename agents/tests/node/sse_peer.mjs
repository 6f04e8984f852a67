// Reads a stream of server-sent events the way a browser-grade client would: strict UTF-8 across
// chunks (TextDecoder, fatal) and eventsource-parser's framing, chunk by chunk as given.
// Usage: node sse_peer.mjs <cases.json>, where the file holds a list of cases, each a list of
// chunks as hexadecimal bytes. Prints a JSON list with, for each case, {"payloads": [data of
// every event in order]} or {"error": "utf-8"} when the bytes are not UTF-8.
import {readFileSync} from 'node:fs';
import {createParser} from 'eventsource-parser';

const cases = JSON.parse(readFileSync(process.argv[2], 'utf8'));
const results = cases.map((chunks) => {
  const payloads = [];
  const parser = createParser({onEvent: (event) => payloads.push(event.data)});
  const decoder = new TextDecoder('utf-8', {fatal: true, ignoreBOM: true});
  try {
    for (const chunk of chunks) parser.feed(decoder.decode(Buffer.from(chunk, 'hex'), {stream: true}));
    decoder.decode();
  } catch (error) {
    return {error: 'utf-8'};
  }
  return {payloads};
});
process.stdout.write(JSON.stringify(results));
