#!/usr/bin/env bash
# An outside agent reading fast keeps its session: the real studio under its own Xvfb on the
# example project with a 3.5 MiB document; the protocol client reads it six times at once.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-fast-reader
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
# 3.5 MiB of a document: one element with a long text, many times over.
node -e 'const lines = []; let size = 0; for (let i = 0; size < 3.5 * 1024 * 1024; ++i) {
  const line = `Text("Line ${i} of a long document, written out so that its answer is large.")`;
  lines.push(line); size += line.length + 1; }
  process.stdout.write(lines.join("\n") + "\n");' > "$e2e_project/tovik/big.tovik"
export TOVIK_MCP_PORT=0
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_BIG_DOCUMENT="$e2e_project/tovik/big.tovik" \
  node --test --test-force-exit "$here/studio_fast_reader.test.mjs" || e2e_fail "the fast reader lost answers"
e2e_stop_studio INT
echo "fast reader studio e2e: passed"
