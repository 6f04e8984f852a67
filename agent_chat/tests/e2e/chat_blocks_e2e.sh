#!/usr/bin/env bash
# The chat's block views in the real studio, with the HTTP agent's API at a scripted fake on
# loopback: an empty chat says what it is for; a streamed answer shows its code block, formula
# and link, and the code block's copy button puts the code on the clipboard (read back with
# xclip); a tool call shows as a line, a click opens its chips and a chip its details; a tool's
# picture opens in the viewer after the turn ended and again after the chat was closed and
# reopened; scrolled up, the jump button brings the newest message back; on the home screen a
# file attached through the composer reaches the new conversation.
# With E2E_SHOTS set to a folder, a picture of each step goes there.
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "$1" chat-blocks-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
e2e_copy_example
# A picture in the project for the agent to look at: a purple bar over a light screen.
python3 - "$e2e_project/screen.png" <<'PY'
import struct, sys, zlib
width, height = 120, 80
rows = b"".join(b"\x00" + ((b"\x69\x38\xef" if y < 20 else b"\xe8\xe4\xf8") * width) for y in range(height))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
node "$e2e_source/agent_chat/tests/e2e/chat_blocks_fake.mjs" "$e2e_work/fake.log" "$e2e_project/screen.png" \
  > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
e2e_trust_project
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
say() {
  e2e_click_keyed chat.composer
  xdotool type --delay 20 "$1"
  xdotool key Return
}
gone() { ! e2e_has_keyed "$1"; }
agent_said() { chat_holds "any(.rows[]; .role == \"agent\" and (.text | contains(\"$1\")) and .state == \"done\")"; }

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 30 "the HTTP agent ready" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'

echo "-- an empty chat says what it is for"
e2e_wait_until 10 "the empty chat's text" e2e_found text="Ask the agent to analyze or modify your TOVIK code"
shot 01-empty

echo "-- a streamed answer with a code block, a formula and a link"
say "Show me the code"
e2e_wait_until 20 "the answer to stream" chat_holds '.phase != null and any(.rows[]; .role == "agent" and .state == "streaming")'
# The fake holds the answer's end once it has sent the rest; asking again is harmless.
release_end() { [ "$(curl -s "http://127.0.0.1:$fake_port/release")" = '{"released":1}' ]; }
e2e_wait_until 20 "the fake to hold the end of the answer" release_end
e2e_wait_until 30 "the answer done" agent_said "the guide"
e2e_wait_until 10 "the code block's language" e2e_has_keyed chat.code.language
shot 02-answer
e2e_found "text=\$\$A = \\pi r^2\$\$" > /dev/null && e2e_fail "the formula shows as raw text"

echo "-- the copy button puts the code on the clipboard"
printf 'nothing yet' | xclip -selection clipboard
e2e_wait_until 10 "the copy button" e2e_has_keyed chat.code.copy
e2e_click_keyed chat.code.copy
copied() { [ "$(xclip -selection clipboard -o 2>/dev/null)" = 'Text "Welcome" size: 28' ]; }
e2e_wait_until 10 "the code on the clipboard" copied
e2e_wait_until 5 "the button to say Copied" e2e_found text="Copied"
shot 03-copied

echo "-- scrolled up, the jump button brings the newest message back"
say "Write the notes"
e2e_wait_until 30 "the notes done" agent_said "Line 30 of the notes."
e2e_has_keyed chat.jumpToLatest && e2e_fail "the jump button shows at the newest message"
xdotool mousemove --window "$e2e_window" 97 400
xdotool click --repeat 15 --delay 60 4
e2e_wait_until 10 "the jump button" e2e_has_keyed chat.jumpToLatest
shot 04-jump
e2e_click_keyed chat.jumpToLatest
e2e_wait_until 10 "the list back at the newest message" gone chat.jumpToLatest
e2e_found text="Line 30 of the notes." > /dev/null || e2e_fail "the newest lines are not on screen"

echo "-- a tool call shows as a line, its chips and a chip's details"
say "List the files"
tools_id() { e2e_state_texts | jq -r '.chat.rows | last | .blocks[] | select(.kind == "tools") | .id' | head -1; }
e2e_wait_until 20 "the call's result while the answer is held" chat_holds \
  '.phase != null and any(.rows[].blocks[]?; .kind == "tools" and .tools[0].status == "success")'
id=$(tools_id)
e2e_wait_until 10 "the call's activity line" e2e_has_keyed "chat.tools.$id"
e2e_click_keyed "chat.tools.$id"
e2e_wait_until 10 "the chips" e2e_has_keyed "chat.chip.$id"
shot 05-chips
e2e_click_keyed "chat.chip.$id"
e2e_wait_until 10 "the chip's details" e2e_found text="INPUT"
e2e_found text="RESULT" > /dev/null || e2e_fail "the details have no result"
shot 06-details
e2e_press Escape
details_gone() { ! e2e_found text="INPUT" > /dev/null; }
e2e_wait_until 10 "Escape to close the details" details_gone
released=$(curl -s "http://127.0.0.1:$fake_port/release")
[ "$released" = '{"released":1}' ] || e2e_fail "the fake held no reply: $released"
e2e_wait_until 30 "the held answer" agent_said "I listed the screens."

echo "-- a tool's picture opens in the viewer after its turn, and after the chat was reopened"
say "Take a look at the screen"
e2e_wait_until 40 "the look's picture and the end of the turn" chat_holds \
  '.phase == null and any(.rows[].blocks[]?; .kind == "tools" and any(.tools[]; .toolName == "tovik_look" and .imageSrc != ""))'
picture_id() { e2e_state_texts | jq -r '.chat.rows[].blocks[]? | select(.kind == "tools") | .tools[] | select(.imageSrc != "") | .id' | head -1; }
id=$(picture_id)
[ -n "$id" ] || e2e_fail "the look's call carries no picture"
open_picture() {
  e2e_wait_until 15 "the picture in the message" e2e_has_keyed "chat.doc.picture.$id"
  e2e_click_keyed "chat.doc.picture.$id"
  e2e_wait_until 10 "the viewer" e2e_has_keyed image-gallery-close
}
open_picture
shot 07-viewer
e2e_press Escape
e2e_wait_until 10 "the viewer to close" gone image-gallery-close

echo "-- the look's chip shows its picture, which opens in the tool's own viewer, not the chat's gallery"
group=$(e2e_state_texts | jq -r '.chat.rows[].blocks[]? | select(.kind == "tools" and any(.tools[]; .imageSrc != "")) | .id' | head -1)
e2e_has_keyed "chat.doc.chip.$id" || e2e_click_keyed "chat.tools.$group"
e2e_wait_until 10 "the look's chip" e2e_has_keyed "chat.doc.chip.$id"
e2e_click_keyed "chat.doc.chip.$id"
e2e_wait_until 10 "the picture in the chip's details" e2e_has_keyed chat.chip.picture
e2e_click_keyed chat.chip.picture
e2e_wait_until 10 "the tool's picture viewer" e2e_has_keyed tool-picture-viewer-save
gone image-gallery-close || e2e_fail "the chat's gallery opened in place of the tool's viewer"
shot 07b-tool-viewer
e2e_click_keyed tool-picture-viewer-close
e2e_wait_until 10 "the tool's viewer to close" gone tool-picture-viewer-save
e2e_press Escape
e2e_wait_until 10 "Escape to close the look's details" details_gone
session=$(e2e_state_texts | jq -r '.chat.activeSessionId')

echo "-- the chat closed with the project and opened again"
e2e_click_keyed topbar-back
e2e_wait_until 20 "the home screen" e2e_state_matches '"route":"/home"'
shot 08-home
answer=$(e2e_ask "/hook?name=editor.open&path=$(e2e_url_encode "$e2e_project")")
[ "$answer" = "opened $e2e_project" ] || e2e_fail "editor.open answered: $answer"
e2e_wait_until 30 "the studio again" e2e_state_matches '"route":"/studio"'
e2e_wait_until 30 "the chat pane again" chat_holds '.backend == "deepseek"'
if ! chat_holds ".activeSessionId == \"$session\""; then
  e2e_wait_until 15 "the history button" e2e_has_keyed chat.sessions.toggle
  e2e_click_keyed chat.sessions.toggle
  e2e_wait_until 10 "the earlier chat in the history" e2e_has_keyed "chat.session.$session"
  e2e_click_keyed "chat.session.$session"
  e2e_wait_until 20 "the earlier chat back" chat_holds ".activeSessionId == \"$session\""
fi
shot 09-reopened
open_picture
shot 10-viewer-again
e2e_press Escape
e2e_wait_until 10 "the viewer to close" gone image-gallery-close

echo "-- on the home screen a file attached through the composer reaches the new conversation"
e2e_click_keyed topbar-back
e2e_wait_until 20 "the home screen" e2e_state_matches '"route":"/home"'
printf 'The brief of the landing page.\n' > "$e2e_work/brief.txt"
answer=$(e2e_ask "/hook?name=chat.attach&path=$(e2e_url_encode "$e2e_work/brief.txt")")
[ "$answer" = "attach $e2e_work/brief.txt → now 1 pending" ] || e2e_fail "chat.attach answered: $answer"
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
e2e_wait_until 10 "the file staged in the home composer" home_holds '.composer.attachments == [{"name": "brief.txt", "removeAction": "chat:attach:remove:0"}]'
shot 11-home-attached
answer=$(e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "Build a landing page")")
[ "$answer" = "sent: Build a landing page" ] || e2e_fail "chat.send answered: $answer"
reached() { grep -q 'brief.txt' <<< "$(grep 'Build a landing page' "$e2e_work/fake.log")"; }
e2e_wait_until 30 "the prompt and its file at the agent" reached
e2e_wait_until 10 "the composer emptied" home_holds '.composer.attachments == []'
e2e_stop_studio
echo "The chat drew code, formulas and links, copied code, showed chips and their details, kept its pictures, jumped to the newest message and sent a home file."
