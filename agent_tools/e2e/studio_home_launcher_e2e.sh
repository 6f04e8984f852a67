#!/usr/bin/env bash
# The home screen of the real studio (under its own Xvfb, the HTTP agent at a local fake, no
# project open): the person types what to build into the home prompt and presses the start
# button; a home conversation opens, its folder is seeded with the built-in skills and the
# agent gets the prompt. A blank prompt starts nothing.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-home-launcher
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik" "$HOME/.config"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
printf 'XDG_DOCUMENTS_DIR="%s/Documents"\n' "$HOME" > "$HOME/.config/user-dirs.dirs"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"

# The product window alone, without a project: it opens on home.
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
e2e_wait_until 30 "the home document on /home" state_holds \
  '.route == "/home" and .surfaces["chrome/home.tovik"] == "markup"'
e2e_wait_until 30 "the HTTP agent to be the ready back end" state_holds \
  '.agent.active == "deepseek" and any(.agent.backends[]; .id == "deepseek" and .modelStatus == "ready")'
home() { e2e_ask "/hook?name=home.chat"; }
home_holds() { home | jq -e "$1" > /dev/null; }

echo "-- a blank prompt starts nothing"
e2e_wait_until 10 "the start button on screen" e2e_has_keyed homeGenerate
e2e_click_keyed homeGenerate
sleep 1
home_holds '.conversation == null and (.sessions | length) == 0' || e2e_fail "a blank prompt started: $(home)"

echo "-- a typed prompt starts an agent building the app"
prompt="A recipe box for my grandmother"
e2e_click_keyed homePrompt
e2e_type "$prompt"
e2e_click_keyed homeGenerate
e2e_wait_until 10 "the home conversation to open" home_holds \
  ".conversation != null and .sessions[0].id == .conversation and .sessions[0].prompt == \"$prompt\""
session=$(home | jq -r .sessions[0].dir)
e2e_wait_until 20 "the agent to get the prompt" grep -q "A recipe box for my grandmother" "$e2e_work/fake.log"
e2e_wait_until 10 "the built-in skills in the conversation's folder" test -f "$session/.tovik/skills.json"
# The open conversation shows in the home chat's panel, above the prompt card.
e2e_wait_until 10 "the home screen to show the conversation" e2e_has_keyed homeChat
e2e_screenshot "$e2e_work/home.png"

e2e_stop_studio INT
echo "agent tools home launcher e2e: passed"
