// Times one tool's calls through the protocol client, as an outside agent makes them.
// Usage: node sdk_call_times.mjs PORT TOKEN TOOL COUNT [JSON_ARGUMENTS]. Prints
// {"milliseconds": [...]}, one entry per call after a few untimed ones; exits 1 when a call
// answers an error, 2 when the run itself failed.
import { performance } from 'node:perf_hooks';
import { connect } from './mcp_support.mjs';

const [port, token, tool, count, json = '{}'] = process.argv.slice(2);
try {
  const client = await connect(`http://localhost:${port}/tovik-mcp`, token, 'sdk-call-times');
  const request = { name: tool, arguments: JSON.parse(json) };
  // The first calls also warm the connection and both sides' code paths.
  for (let i = 0; i < 10; i += 1) await client.callTool(request);
  const milliseconds = [];
  for (let i = 0; i < Number(count); i += 1) {
    const started = performance.now();
    const result = await client.callTool(request);
    milliseconds.push(performance.now() - started);
    if (result.isError) {
      process.stderr.write(`${tool} answered an error\n`);
      process.exit(1);
    }
  }
  await client.close();
  process.stdout.write(JSON.stringify({ milliseconds }));
  process.exit(0);
} catch (error) {
  process.stderr.write(`${error.stack ?? error}\n`);
  process.exit(2);
}
