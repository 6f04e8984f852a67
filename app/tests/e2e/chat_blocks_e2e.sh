#!/usr/bin/env bash
# The blocks of one agent reply in the real studio: text, one tool call that fails (so that its
# group stays shown after the answer), text; first from the coding agent at the fake program, then
# from the HTTP agent at the fake API. The two texts are two paragraphs in their order, the first
# above the call's line and chip and the second below them (the HTTP agent once joined them after
# the calls); a click on the line shows the chip, and a click on the single chip opens the call's
# detail dialog with the call's name and its error, where it once folded the row.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-blocks-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
e2e_copy_example
e2e_trust_project

unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
cat > "$FAKE_CLAUDE_SCENARIO" <<'JSON'
{"turns": [
  {"steps": [{"record": {"type": "assistant", "message": {"content": [
                {"type": "text", "text": "Looking first."},
                {"type": "tool_use", "id": "toolu_b1", "name": "mcp__tovik-editor__tovik_read_file",
                 "input": {"path": "tovik/main.tovik"}}]}}},
             {"record": {"type": "user", "message": {"role": "user", "content": [
                {"type": "tool_result", "tool_use_id": "toolu_b1", "is_error": true, "content": "No such file"}]}}},
             {"answer": "Here is the change."}]}]}
JSON
mkdir -p "$HOME/.tovik"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
top_of() { e2e_hook studio.keys | jq -er --arg key "$1" 'map(select(.key == $key and .h > 0)) | first | .y'; }
dialog_gone() { ! e2e_has_keyed chat.chip.dialog; }

# reply_blocks_hold FIRST SECOND TOOL: the last reply shows FIRST, TOOL's line and chip, SECOND
# from top to bottom, and the chip opens TOOL's details with its error.
reply_blocks_hold() {
  local first_text=$1 second_text=$2 tool=$3 row first second call
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "Look first, then change the title"
  xdotool key Return
  e2e_wait_until 40 "the reply's second text" chat_holds \
    "any(.rows[].blocks[]?; .kind == \"text\" and .text == \"$second_text\")"
  e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'

  echo "-- two paragraphs in their order, around the tool line and its chip"
  # The chat's rows are briefly absent while a loaded machine rebuilds the pane: the read waits for them.
  agent_row() { e2e_state_texts | jq -ec '.chat.rows | arrays | map(select(.role == "agent")) | last' > "$e2e_work/row"; }
  e2e_wait_until 20 "the reply's row among the chat's rows" agent_row
  row=$(cat "$e2e_work/row")
  first=$(jq -er --arg t "$first_text" '.blocks | map(select(.kind == "text" and .text == $t)) | first | .id' <<< "$row") ||
    e2e_fail "no text block of its own for the first text: $row"
  second=$(jq -er --arg t "$second_text" '.blocks | map(select(.kind == "text" and .text == $t)) | first | .id' <<< "$row") ||
    e2e_fail "no text block of its own for the second text: $row"
  call=$(jq -er '.blocks | map(select(.kind == "tools" and .hidden == false)) | first | .tools[0].id' <<< "$row") ||
    e2e_fail "no shown tool group: $row"
  in_order() {
    local y1 y2 ym
    y1=$(top_of "chat.doc.block.$first") || e2e_fail "the first text is not on screen"
    y2=$(top_of "chat.doc.block.$second") || e2e_fail "the second text is not on screen"
    ym=$(top_of "$1") || e2e_fail "$1 is not on screen"
    jq -ne "$y1 < $ym and $ym < $y2" > /dev/null ||
      e2e_fail "the texts and $1 are out of order: first at $y1, it at $ym, second at $y2"
  }
  e2e_wait_until 10 "the call's line on screen" e2e_has_keyed "chat.tools.$call"
  in_order "chat.tools.$call"
  e2e_click_keyed "chat.tools.$call"
  e2e_wait_until 10 "the call's chip on screen" e2e_has_keyed "chat.doc.chip.$call"
  in_order "chat.doc.chip.$call"
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/20-blocks-$tool.png"; }

  echo "-- a click on the single chip opens the call's detail dialog"
  e2e_click_keyed "chat.doc.chip.$call"
  e2e_wait_until 10 "the call's detail dialog" e2e_has_keyed chat.chip.dialog
  e2e_wait_until 10 "the dialog to name the tool" e2e_found text="$tool"
  e2e_found text="ERROR" > /dev/null || e2e_fail "the dialog does not show the call's error"
  e2e_has_keyed "chat.doc.chip.$call" || e2e_fail "the click folded the row"
  [ -z "${E2E_SHOTS:-}" ] || e2e_screenshot "$E2E_SHOTS/21-dialog-$tool.png"
  e2e_press Escape
  e2e_wait_until 10 "the dialog to close on Escape" dialog_gone
}

echo "-- the coding agent"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
reply_blocks_hold "Looking first." "Here is the change." mcp__tovik-editor__tovik_read_file
e2e_stop_studio

echo "-- the HTTP agent"
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port" \
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
reply_blocks_hold "Looking first." "Over to you." tovik_no_such_tool
e2e_stop_studio
echo "Both agents' replies stood as two paragraphs above and below the tool line and chip, and the chip opened the call's dialog."
