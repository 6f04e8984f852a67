#!/usr/bin/env bash
# A code block and a display formula wider than the chat's column, in an answer of the coding
# agent at the fake program, scroll sideways in the real studio: by Shift and the wheel, by the
# wheel's sideways buttons, and by the keys once a click gave them the keyboard (End to the
# right edge, Home back, Right and Left a step). The offsets are read from the keyed views'
# scroll positions, which once stayed at 0 with the lines cut at the column's edge.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-sideways-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project

unset TOVIK_MCP_TOKEN
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
long_line="const row = [$(seq -s ', ' 1 90)];"
formula="\$\$$(seq -s ' + ' 1 60 | sed 's/[0-9]\+/x_{&}/g')\$\$"
answer=$(printf 'The long row:\n\n```js\n%s\n```\n\nAnd its sum:\n\n%s\n\nThat is all.\n\n' "$long_line" "$formula")
jq -n --arg text "$answer" '{turns: [{steps: [
  {record: {type: "assistant", message: {content: [{type: "text", text: $text}]}}},
  {answer: "Done."}]}]}' > "$FAKE_CLAUDE_SCENARIO"
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }

# scroll_of KEY: "offset max" of the keyed scroll view on screen.
scroll_of() {
  e2e_hook studio.keys | jq -er --arg key "$1" \
    'map(select(.key == $key and .w > 0 and .scroll != null)) | first | "\(.scroll) \(.scrollMax)"'
}
# scroll_holds KEY JQ: the jq filter holds for {at, max} of the keyed scroll view.
scroll_holds() {
  local now
  now=$(scroll_of "$1") || return 1
  jq -ne --argjson at "${now% *}" --argjson max "${now#* }" "{at: \$at, max: \$max} | $2" > /dev/null
}
wait_scroll() { e2e_wait_until 15 "$1: $3 (now $(scroll_of "$1" || echo none))" scroll_holds "$1" "$2"; }
# The pointer over the keyed view, then wheel buttons (5 down, 6 and 7 sideways) by the X server.
wheel_over() {
  local key=$1 at
  shift
  at=$(e2e_keyed "$key") || e2e_fail "no view keyed $key on screen"
  xdotool mousemove --window "$e2e_window" ${at% *} ${at#* }
  "$@"
}
shift_wheel() { xdotool keydown shift click --repeat 3 --delay 100 5 keyup shift; }
wheel_right() { xdotool click --repeat 2 --delay 100 7; }

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
e2e_click_keyed chat.composer
xdotool type --delay 30 "Show me the row"
xdotool key Return
e2e_wait_until 40 "the answer's last text" chat_holds 'any(.rows[].blocks[]?; .kind == "text" and (.text | endswith("Done.")))'
e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'

for key in chat.code.scroll markdown.formula.scroll; do
  echo "-- $key: wider than the column, at its left edge"
  e2e_wait_until 15 "$key on screen" scroll_of "$key"
  wait_scroll "$key" '.at == 0 and .max > 100' "wider than the column and not yet scrolled"
  echo "-- $key: Shift and the wheel move it sideways"
  wheel_over "$key" shift_wheel
  wait_scroll "$key" '.at > 0' "Shift and the wheel to scroll it right"
  echo "-- $key: the keys, once a click gave it the keyboard"
  e2e_click_keyed "$key"
  xdotool key End
  wait_scroll "$key" '.at == .max' "End to show its right edge"
  xdotool key Left
  wait_scroll "$key" '.at < .max and .at > 0' "Left to step back"
  xdotool key Home
  wait_scroll "$key" '.at == 0' "Home to show its left edge"
  xdotool key Right
  wait_scroll "$key" '.at > 0 and .at < .max' "Right to step on"
  xdotool key Home
  wait_scroll "$key" '.at == 0' "Home again"
  echo "-- $key: the wheel's sideways buttons"
  wheel_over "$key" wheel_right
  wait_scroll "$key" '.at > 0' "the wheel's right button to scroll it right"
done
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/sideways.png"; }
e2e_stop_studio
echo "The code block and the display formula scrolled sideways by Shift and the wheel, its sideways buttons and the keys."
