#!/usr/bin/env bash
# The model-assisted review of the open document in the real studio, under its own Xvfb, with the
# chat's back end set to the HTTP agent at our DeepSeek fake on loopback. Two seconds after the
# user types a line, the back end is asked about the document, and the finding the scripted model
# gives for that line joins the document's analysis; the problems list keeps the analyzer's own.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" model-analysis-e2e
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

e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
state_holds() { e2e_state | jq -e "$1" > /dev/null; }

e2e_start_studio
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in its tab"
e2e_wait_until 30 "the HTTP agent to be ready" state_holds '.agent.backends[] | select(.id == "deepseek") | .modelStatus == "ready"'
e2e_quick_open_line 1
e2e_type "// Review me"
e2e_key enter
e2e_wait_until 30 "the model's finding for the typed line" \
  state_holds '.modelFindings | any(.line == 1 and .message == "The fake model doubts this title.")'
grep -q '"role":"user"' "$e2e_work/fake.log" || e2e_fail "the fake saw no request"
state_holds '.problems | all(.message != "The fake model doubts this title.")' ||
  e2e_fail "the model's finding went into the problems hub"
e2e_stop_studio INT
echo "the typed line got the scripted model's finding two seconds after the change."
