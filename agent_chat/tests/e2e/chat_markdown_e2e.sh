#!/usr/bin/env bash
# A coding reply's Markdown in the real studio, with the HTTP agent's API at a scripted fake on
# loopback: a c++ fence, names with underscores, a nested list with a code block inside an item
# and a table are drawn as CommonMark reads them, while the reply streams and once it is done.
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "$1" chat-markdown-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
e2e_copy_example
node "$e2e_source/agent_chat/tests/e2e/chat_blocks_fake.mjs" "$e2e_work/fake.log" /dev/null \
  > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
e2e_trust_project
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 30 "the HTTP agent ready" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'

# "x y w h" of the text shown exactly so, or nothing.
box() {
  e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -er 'select(.found) | "\(.x) \(.y) \(.w) \(.h)"'
}
field() { box "$1" | cut -d' ' -f"$2"; }
shown() { box "$1" > /dev/null || e2e_fail "$2: \"$1\" is not on screen"; }
holds() { awk "BEGIN { exit !($1) }" || e2e_fail "$2"; }

check_reply() {
  echo "-- $1: the fence, the names, the nested list and the table"
  e2e_wait_until 20 "the reply's first line" box "Rename my_old_name in utils_v2.py:"
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }
  shown "c++" "the fence's language"
  shown "int my_old_name = 2 * 3 * 4;" "the code of the c++ fence"
  box '```' > /dev/null && e2e_fail "a fence shows as text"
  holds "$(field "Inner item" 1) > $(field "Install the tools" 1)" "the inner item is not inside the first item"
  shown "2." "the second item's number"
  holds "$(field "make test" 1) > $(field "Run the tests:" 1)" "the item's code block is not inside its item"
  holds "$(field "make test" 2) > $(field "Run the tests:" 2)" "the item's code block is not under its text"
  holds "$(field "alice" 2) > $(field "Name" 2)" "the table's row is not under its header"
  holds "$(field "admin" 1) > $(field "alice" 1) && $(field "admin" 2) == $(field "alice" 2)" \
    "the table's cells are not side by side"
}

e2e_click_keyed chat.composer
xdotool type --delay 20 "Format the markdown"
xdotool key Return
e2e_wait_until 20 "the reply to stream" chat_holds '.phase != null and any(.rows[]; .role == "agent" and .state == "streaming")'
e2e_wait_until 20 "the reply's table to arrive" chat_holds 'any(.rows[]; .role == "agent" and (.text | contains("| alice | admin |")))'
check_reply "streaming"
release_end() { [ "$(curl -s "http://127.0.0.1:$fake_port/release")" = '{"released":1}' ]; }
e2e_wait_until 20 "the fake to hold the end of the reply" release_end
e2e_wait_until 30 "the reply done" chat_holds '.phase == null and any(.rows[]; .role == "agent" and .state == "done")'
check_reply "done"
e2e_stop_studio
echo "The chat drew a coding reply's fence, names, nested list and table as CommonMark reads them."
