#!/usr/bin/env bash
# A prompt carried by the studio's route starts one generation: under its own Xvfb, with the chat's
# back end set to the HTTP agent at our DeepSeek fake. Going to the studio's route with a
# "prompt" hands that text to the agent once, however often the shell is rebuilt on that route.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" route-prompt-e2e
e2e_start_xvfb 1280x800
fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; fake_pid=; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
e2e_copy_example
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
launches() { grep -c 'received prompt from route, launching (agent=AgentBackendRouter)' "$e2e_log" || true; }
one_launch() { [ "$(launches)" = 1 ]; }

e2e_start_studio
e2e_wait_until 30 "the HTTP agent to be ready" state_holds '.chat.backend == "deepseek" and .chat.modelStatus == "ready"'
route="/studio?prompt=$(e2e_url_encode 'Make a shop app')"
e2e_ask "/go?route=$(e2e_url_encode "$route")" > /dev/null
e2e_wait_until 30 "the route's prompt to start a generation" one_launch
e2e_wait_until 30 "the prompt to reach the agent" grep -q 'Make a shop app' "$e2e_work/fake.log"
e2e_wait_until 30 "the agent's turn to end" state_holds '.chat.phase == null and .chat.sendState == "send"'
# The shell rebuilt on the same route all the while: still the one generation.
[ "$(launches)" = 1 ] || e2e_fail "the route's prompt started more than one generation"
e2e_stop_studio INT
echo "the route's prompt started one generation with the chat's back end."
