#!/usr/bin/env bash
# The blocks of one agent reply in the real studio, with the coding agent at the fake program:
# text, one tool call that fails (so that its group stays shown after the answer), text. The two
# texts are two paragraphs in their order, the first above the call's line and chip and the
# second below them; a click on the line shows the chip, and a click on the single chip opens the
# call's detail dialog with the call's name and its error, where it once folded the row.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-blocks-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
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
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
e2e_click_keyed chat.composer
xdotool type --delay 30 "Change the title"
xdotool key Return
e2e_wait_until 40 "the reply's second text" chat_holds 'any(.rows[].blocks[]?; .kind == "text" and .text == "Here is the change.")'
e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'

echo "-- two paragraphs in their order, around the tool line and its chip"
top_of() { e2e_hook studio.keys | jq -er --arg key "$1" 'map(select(.key == $key and .h > 0)) | first | .y'; }
row=$(e2e_state | jq -c '.chat.rows | map(select(.role == "agent")) | last')
first=$(jq -er '.blocks | map(select(.kind == "text" and .text == "Looking first.")) | first | .id' <<< "$row") ||
  e2e_fail "no text block of its own for the first text: $row"
second=$(jq -er '.blocks | map(select(.kind == "text" and .text == "Here is the change.")) | first | .id' <<< "$row") ||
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
[ -n "${E2E_SHOTS:-}" ] && { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/20-blocks.png"; }

echo "-- a click on the single chip opens the call's detail dialog"
e2e_click_keyed "chat.doc.chip.$call"
e2e_wait_until 10 "the call's detail dialog" e2e_has_keyed chat.chip.dialog
e2e_wait_until 10 "the dialog to name the tool" e2e_found text="mcp__tovik-editor__tovik_read_file"
e2e_found text="No such file" > /dev/null || e2e_fail "the dialog does not show the call's error"
e2e_has_keyed "chat.doc.chip.$call" || e2e_fail "the click folded the row"
[ -n "${E2E_SHOTS:-}" ] && e2e_screenshot "$E2E_SHOTS/21-dialog.png"
e2e_press Escape
dialog_gone() { ! e2e_has_keyed chat.chip.dialog; }
e2e_wait_until 10 "the dialog to close on Escape" dialog_gone
e2e_stop_studio
echo "The reply's two texts stood as paragraphs above and below the tool line and chip, and the chip opened the call's dialog."
