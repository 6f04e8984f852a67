#!/usr/bin/env bash
# The chat pane in the real studio: with the HTTP agent chosen last time and its API at a local
# fake, the pane's status line names it; a real click in the composer, typed text and Enter send
# the message, and "studio.state" mirrors the question and the streamed answer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-pane-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds \
  '.backend == "deepseek" and .modelStatus == "ready" and .rows == [] and .sendState == "idle"'
e2e_found text="deepseek · ready" > /dev/null || e2e_fail "the status line is not on screen"

at=$(e2e_found key=chat.composer) || e2e_fail "no composer on screen"
e2e_click ${at% *} ${at#* }
xdotool type --delay 40 "Make the title bigger"
xdotool key Return
e2e_wait_until 30 "the question and the answer in the chat" chat_holds \
  '[.rows[] | {role, text, streaming}] == [{"role": "user", "text": "Make the title bigger", "streaming": false},
                                          {"role": "agent", "text": "Hello from the fake", "streaming": false}]
   and .sendState == "idle"'
grep -q '"method":"POST","url":"[^"]*/chat/completions"' "$e2e_work/fake.log" ||
  e2e_fail "the fake API was never asked for a reply"
e2e_found text="Hello from the fake" > /dev/null || e2e_fail "the answer is not on screen"
e2e_stop_studio
echo "The chat pane sent the typed message to the HTTP agent and showed its streamed answer."
