#!/usr/bin/env bash
# A documentation question put to the real studio by an outside agent: the studio under its own
# Xvfb on a copy of the welcome example that carries docs/badges.md, with a recipe library named
# by the environment and the HTTP agent as the chosen back end. The protocol client asks
# tovik_knowledge_ask twice: before the agent has a token it hears that the back end cannot
# answer; once a saved configuration points the agent at a stand-in chat-completions server
# (which plays a model that reads the colour section and answers from it), the answer quotes
# that section of the project's docs.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-knowledge
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES DEEPSEEK_APP_TOKEN DEEPSEEK_BASE_URL DEEPSEEK_PROXY_URL
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct
mkdir -p "$e2e_project/docs" "$e2e_work/library/recipes" "$HOME/.tovik"
printf '# Badges\n\n## Colour\n\nA badge takes its colour from the theme.\n\n## Size\n\nSmall.\n' \
  > "$e2e_project/docs/badges.md"
printf '# Forms\n\n## Validation\n\nEvery field is checked before it is sent.\n' > "$e2e_work/library/recipes/forms.md"
export TOVIK_EDITOR_KNOWLEDGE_DIR="$e2e_work/library"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
e2e_wait_until 20 "the HTTP agent as the active back end" \
  e2e_state_matches '"active":"deepseek"'

echo "-- the protocol client asks the studio's documentation"
TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_WORK="$e2e_work" \
  TOVIK_E2E_FAKE_API="$e2e_source/base/tests/data/scripted_http_server.js" \
  node --test --test-force-exit "$here/studio_knowledge.test.mjs" || e2e_fail "the documentation question checks failed"
e2e_stop_studio INT
echo "agent tools knowledge e2e: passed"
