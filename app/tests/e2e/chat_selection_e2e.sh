#!/usr/bin/env bash
# An agent's answer in the real studio's chat is selected and copied: by a mouse drag across its
# paragraphs and code block, by a click and Shift with the arrow keys, and through the context
# menu's "Select all" and "Copy"; each time Control+C or "Copy" puts the text on the X clipboard,
# the code without its block's header and Copy button, a display formula as its Markdown source.
# Letters typed right after a copy land in the composer, where the keys were before the selection.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-selection-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
command -v xclip > /dev/null || e2e_fail "xclip is not installed (scripts/packages.txt)"
e2e_start_xvfb 1280x800
trap 'e2e_cleanup' EXIT
e2e_copy_example
e2e_trust_project

unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
cat > "$FAKE_CLAUDE_SCENARIO" <<'JSON'
{"turns": [{"steps": [{"answer": "Here it is.\n\n```\ntitle: Hi\n```\n\nThe sum:\n\n$$x^2$$\n\nDone."}]}]}
JSON
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
clipboard() { xclip -o -selection clipboard 2> /dev/null; }
clipboard_is() { [ "$(clipboard)" = "$1" ]; }
clipboard_holds() { [[ "$(clipboard)" == *"$1"* ]]; }
clipboard_starts() { [[ "$(clipboard)" == "$1"* ]]; }
# The keyed view's box: "x y w h".
box_of() { e2e_hook studio.keys | jq -er --arg key "$1" 'map(select(.key == $key and .h > 0)) | first | "\(.x|round) \(.y|round) \(.w|round) \(.h|round)"'; }
copy_keys() { e2e_press ctrl+c; }
# Typed with no pointer move in between, as a person types after the copy; the chat's draft is
# what the composer's box holds.
type_after_copy() {
  xdotool type --delay 40 "$1"
  e2e_wait_until 20 "the composer's box to hold \"$2\"" chat_holds ".draft == \"$2\""
}

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
e2e_click_keyed chat.composer
xdotool type --delay 30 "Change the title"
xdotool key Return
e2e_wait_until 40 "the answer" chat_holds 'any(.rows[].blocks[]?; .kind == "text" and (.text | startswith("Here it is.")))'
e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'
# The chat's rows are briefly absent while a loaded machine rebuilds the pane: the read waits for them.
answer_block() {
  e2e_state_texts | jq -er '.chat.rows | arrays | map(select(.role == "agent")) | last | .blocks | map(select(.kind == "text")) | first | .id' \
    > "$e2e_work/block"
}
e2e_wait_until 20 "the answer's text block among the chat's rows" answer_block
block=$(cat "$e2e_work/block")
e2e_wait_until 20 "the answer's text on screen" e2e_has_keyed "chat.doc.block.$block"
read -r bx by bw bh < <(box_of "chat.doc.block.$block")
[ "$bh" -gt 40 ] || e2e_fail "the answer's block is only $bh high"

echo "-- a drag from the answer's first letter to its end copies its paragraphs, its code and its formula"
xdotool mousemove --window "$e2e_window" $((bx + 1)) $((by + 8)) mousedown 1
xdotool mousemove --window "$e2e_window" $((bx + bw / 2)) $((by + bh / 2))
xdotool mousemove --window "$e2e_window" $((bx + bw - 2)) $((by + bh - 3)) mouseup 1
copy_keys
e2e_poll 20 clipboard_is $'Here it is.\ntitle: Hi\nThe sum:\n$$x^2$$\nDone.' || e2e_fail "the drag copied: $(clipboard)"
echo "-- letters typed right after Control+C go to the composer"
type_after_copy "thanks" "thanks"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/30-chat-selection.png"; }

echo "-- a click before the first letter, then Shift+Right four times and Control+C copies \"Here\""
e2e_click $((bx + 1)) $((by + 8))
e2e_press shift+Right shift+Right shift+Right shift+Right
copy_keys
e2e_wait_until 20 "\"Here\" on the clipboard" clipboard_is "Here"
echo "-- Shift+Down twice carries the selection over the first paragraph and the code into the next paragraph"
e2e_press shift+Down shift+Down
copy_keys
e2e_poll 20 clipboard_starts $'Here it is.\ntitle: Hi\nT' || e2e_fail "Shift+Down twice copied: $(clipboard)"

echo "-- the context menu: \"Select all\", then \"Copy\""
e2e_click $((bx + 1)) $((by + 8))
# The menu's "Select all" is its own; while it shows, its "Copy" is the one a click reaches, not
# the code block's button under the menu's barrier.
open_menu() {
  xdotool mousemove --window "$e2e_window" $((bx + 20)) $((by + 8)) click 3
  e2e_wait_until 20 "the context menu" e2e_found "text=Select all"
}
open_menu
at=$(e2e_found "text=Select all")
e2e_click ${at% *} ${at#* }
open_menu
at=$(e2e_found "text=Copy")
e2e_click ${at% *} ${at#* }
e2e_wait_until 20 "the whole chat on the clipboard" clipboard_holds "Change the title"
got=$(clipboard)
for part in "Change the title" "Here it is." "title: Hi" $'The sum:\n$$x^2$$\nDone.'; do
  [[ "$got" == *"$part"* ]] || e2e_fail "\"Select all\" and \"Copy\" left out \"$part\": $got"
done
echo "-- letters typed right after the menu's \"Copy\" go to the composer too"
type_after_copy " a lot" "thanks a lot"
e2e_stop_studio
echo "The answer went to the clipboard, its formula as written, by a drag, by Shift and the arrow keys, and by the context menu; the letters typed after each copy went to the composer."
