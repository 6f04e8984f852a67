#!/usr/bin/env bash
# Attachments in the real studio's chat, with the HTTP agent's API at a local fake: a picture on
# the X clipboard pasted with Control+V becomes a ".png" attachment, text on it pastes as text;
# "chat.attach" adds a file; a typed message stages numbered copies under the project's
# ".tovik/attachments" and carries them; a removed chip stays behind; a new chat purges the staged
# copies, touching nothing through a linked folder inside the staging folder; files dropped onto
# the chat through the X drag-and-drop protocol are attached, a dropped folder is not; a dismissed
# context chip leaves its part out of the next message and comes back after it.
# With E2E_SHOTS set to a folder, a picture of each step goes there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-attachments-e2e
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
e2e_trust_project
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
staging="$e2e_project/.tovik/attachments"

# A small red picture, as a screenshot tool would put it on the clipboard.
picture="$e2e_work/red.png"
python3 - "$picture" <<'PY'
import struct, sys, zlib
w, h = 8, 8
raw = b"".join(b"\0" + b"\xff\0\0" * w for _ in range(h))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", w, h, 8, 2, 0, 0, 0)) \
    + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b"")
open(sys.argv[1], "wb").write(png)
PY
brief="$e2e_work/desk/brief.txt"
mkdir -p "$(dirname "$brief")"
printf 'Make the title red.\n' > "$brief"

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 30 "the HTTP agent ready in the chat" chat_holds \
  '.backend == "deepseek" and .modelStatus == "ready" and .canAttach'
e2e_wait_until 10 "the attach button on screen" e2e_has_keyed chat.attach

echo "-- a picture on the clipboard, pasted with Control+V, is a .png attachment"
xclip -selection clipboard -t image/png -i "$picture"
e2e_click_keyed chat.composer
xdotool key ctrl+v
e2e_wait_until 20 "the pasted picture as an attachment" chat_holds \
  '(.attachments | length) == 1 and (.attachments[0].name | endswith(".png"))'
chat_holds '.draft == ""' || e2e_fail "pasting a picture typed text into the composer"
e2e_wait_until 10 "the attachment's chip on screen" e2e_has_keyed chat.attachment.0.remove
png_name=$(e2e_state_texts | jq -r '.chat.attachments[0].name')
shot 01-pasted-picture

echo "-- text on the clipboard pastes as text"
printf 'the hero title' | xclip -selection clipboard -i
xdotool type --delay 30 "Paint "
xdotool key ctrl+v
e2e_wait_until 20 "the clipboard's text in the composer" chat_holds '.draft == "Paint the hero title"'
chat_holds '(.attachments | length) == 1' || e2e_fail "pasted text became an attachment"

echo "-- chat.attach adds a file; a removed chip stays behind"
answer=$(e2e_ask "/hook?name=chat.attach&path=$(e2e_url_encode "$brief")")
[ "$answer" = "attach $brief → now 2 pending" ] || e2e_fail "chat.attach answered: $answer"
answer=$(e2e_ask "/hook?name=chat.attach")
[ "$answer" = "no ?path=" ] || e2e_fail "chat.attach without a path answered: $answer"
e2e_ask "/hook?name=chat.attach&path=$(e2e_url_encode "$e2e_work/desk")" > /dev/null
e2e_wait_until 10 "the third chip on screen" e2e_has_keyed chat.attachment.2.remove
shot 02-three-attachments
e2e_click_keyed chat.attachment.2.remove
e2e_wait_until 10 "the folder taken off again" chat_holds "[.attachments[].name] == [\"$png_name\", \"brief.txt\"]"

echo "-- the preview's context chip, dismissed, stays out of the next message only"
e2e_wait_until 20 "the preview source's chip" chat_holds 'any(.contextChips[]; .kind == "previewSource")'
e2e_click_keyed chat.context.previewSource.remove
e2e_wait_until 10 "the chip dismissed" chat_holds '[.contextChips[].kind] | index("previewSource") == null'

echo "-- the send stages numbered copies and carries them"
e2e_click_keyed chat.composer
xdotool key Return
e2e_wait_until 30 "the message with its two files and the answer" chat_holds \
  'any(.rows[]; .role == "user" and .text == "Paint the hero title" and (.attachments | length) == 2)
   and any(.rows[]; .role == "agent" and .state == "done")'
e2e_wait_until 10 "the request to the agent to name the attached brief" grep -q 'brief.txt' "$e2e_work/fake.log"
grep -q 'Responsive' "$e2e_work/fake.log" && e2e_fail "the dismissed preview source went with the message"
e2e_wait_until 20 "the chip back after the send" chat_holds 'any(.contextChips[]; .kind == "previewSource")'
chat_holds '.attachments == [] and .draft == ""' || e2e_fail "the composer kept the sent files"
folders=$(find "$staging" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
[ "$(echo "$folders" | wc -l)" = 2 ] || e2e_fail "expected two staging folders, found: $folders"
echo "$folders" | grep -Eqvx '[0-9]{13}_[0-9]+' && e2e_fail "a staging folder is not numbered: $folders"
cmp -s "$(find "$staging" -name brief.txt)" "$brief" || e2e_fail "the staged brief is not a copy"
cmp -s "$(find "$staging" -name '*.png')" "$picture" || e2e_fail "the staged picture is not a copy"
[ -f "$brief" ] || e2e_fail "staging moved the user's file"
shot 03-sent

echo "-- a new chat purges the staging folder, deleting nothing through a link"
mkdir -p "$e2e_work/elsewhere"
printf 'keep\n' > "$e2e_work/elsewhere/precious.txt"
ln -s "$e2e_work/elsewhere" "$staging/1_0"
e2e_click_keyed chat.session.new
e2e_wait_until 20 "the staging folder purged" test ! -e "$staging"
[ "$(cat "$e2e_work/elsewhere/precious.txt")" = keep ] || e2e_fail "the purge deleted a file through a link"
[ -f "$brief" ] || e2e_fail "the purge deleted the user's file"
shot 04-purged

echo "-- files dropped from the desktop: a folder adds nothing, a file is attached"
printf 'dropped\n' > "$e2e_work/desk/drop me.txt"
xdotool mousemove --window "$e2e_window" 97 300
"$e2e_build/tools/xdnd_drop/tovik_xdnd_drop" "$e2e_window" 97 300 "$e2e_work/desk" || e2e_fail "the folder's drop was not taken"
"$e2e_build/tools/xdnd_drop/tovik_xdnd_drop" "$e2e_window" 97 300 "$e2e_work/desk" "$e2e_work/desk/drop me.txt" ||
  e2e_fail "the file's drop was not taken"
e2e_wait_until 20 "the dropped file alone as an attachment" chat_holds '[.attachments[].name] == ["drop me.txt"]'
shot 05-dropped
e2e_stop_studio
echo "The chat took a pasted picture and pasted text, staged its files in numbered folders and purged them safely."
