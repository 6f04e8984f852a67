// One tool call of a running studio through the protocol client, as an outside agent makes it:
// port and token from the instance registry.
// Usage: node sdk_call.mjs STUDIO_PID TOOL [JSON_ARGUMENTS]. Prints the result's text; exits 1
// when the result is an error, 2 when the call itself failed.
import fs from 'node:fs';
import path from 'node:path';
import { connect, textOf } from './mcp_support.mjs';

const [pid, tool, json = '{}'] = process.argv.slice(2);
try {
  const entries = JSON.parse(fs.readFileSync(path.join(process.env.HOME, '.tovik_mcp/instances.json'), 'utf8'));
  const entry = entries.find((each) => each.pid === Number(pid));
  if (!entry) throw new Error(`no entry of the studio ${pid}`);
  const client = await connect(`http://localhost:${entry.mcpPort}/tovik-mcp`, entry.token, 'sdk-call');
  const result = await client.callTool({ name: tool, arguments: JSON.parse(json) });
  await client.close();
  process.stdout.write(textOf(result));
  process.exit(result.isError ? 1 : 0);
} catch (error) {
  process.stderr.write(`${error.stack ?? error}\n`);
  process.exit(2);
}
