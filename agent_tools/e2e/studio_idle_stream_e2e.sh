#!/usr/bin/env bash
# A protocol client left idle on the running studio's tool server past the time after which its
# fetch cuts a silent stream: the real studio under its own Xvfb on the example project; the
# client cuts a stream after 45 s without a byte and waits 100 s before its next call, so only
# the server's keep-alive comments can hold it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-idle-stream
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
export TOVIK_MCP_PORT=0
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_IDLE_LIMIT_MS=${TOVIK_E2E_IDLE_LIMIT_MS:-45000} TOVIK_E2E_IDLE_MS=${TOVIK_E2E_IDLE_MS:-100000} \
  node --test --test-force-exit "$here/studio_idle_stream.test.mjs" || e2e_fail "the idle client lost its stream"
e2e_stop_studio INT
echo "idle stream studio e2e: passed"
