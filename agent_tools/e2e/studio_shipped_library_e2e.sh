#!/usr/bin/env bash
# The documentation library installed with the studio, as an outside agent reaches it: the real
# studio under its own Xvfb on the welcome example (which has no docs of its own), no library
# folder named by the environment and the HTTP agent as back end. Start-up reads the installed
# pack without a word in the log, and tovik_knowledge_ask answers a question about an element
# from the pack's page of that element, quoting one of its parameters.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-shipped-library
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES DEEPSEEK_APP_TOKEN DEEPSEEK_BASE_URL DEEPSEEK_PROXY_URL TOVIK_EDITOR_KNOWLEDGE_DIR
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
[ -s "$e2e_build/app/assets/knowledge/knowledge.json" ] || e2e_fail "the build installs no documentation library"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
e2e_wait_until 20 "the HTTP agent as the active back end" e2e_state_matches '"active":"deepseek"'

echo "-- the protocol client asks the installed library about an element"
TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_WORK="$e2e_work" \
  TOVIK_E2E_PACK="$e2e_build/app/assets/knowledge/knowledge.json" \
  TOVIK_E2E_FAKE_API="$e2e_source/base/tests/data/scripted_http_server.js" \
  node --test --test-force-exit "$here/studio_shipped_library.test.mjs" || e2e_fail "the shipped library checks failed"
if grep -F '[knowledge]' "$e2e_log"; then e2e_fail "start-up logged a knowledge library problem"; fi
e2e_stop_studio INT
echo "agent tools shipped library e2e: passed"
