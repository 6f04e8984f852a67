#!/usr/bin/env bash
# An outside agent asks the real studio for a picture (under its own Xvfb, the HTTP agent at a
# local fake, the image service at another): the dialog shows with the agent's prompt and the
# chat's notice under it; a second request waits; a reference comes from the desktop's file
# dialog (a fake portal); the person generates, keeps the picture, and it lands in the project's
# data/images while the agent gets the journal of the session.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-image-generation
e2e_start_xvfb 1280x800
e2e_start_dbus

agent_pid=
image_pid=
portal_pid=
stop_fakes() {
  [ -z "$agent_pid" ] || e2e_stop_pid "$agent_pid"
  [ -z "$image_pid" ] || e2e_stop_pid "$image_pid"
  [ -z "$portal_pid" ] || e2e_stop_pid "$portal_pid"
}
trap 'stop_fakes; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/agent.log" > "$e2e_work/agent.out" 2>&1 &
agent_pid=$!
node "$here/image_fake.mjs" "$e2e_work/images.log" > "$e2e_work/images.out" 2>&1 &
image_pid=$!
e2e_wait_until 20 "the fake agent API to listen" grep -q '^listening ' "$e2e_work/agent.out"
e2e_wait_until 20 "the fake image service to listen" grep -q '^listening ' "$e2e_work/images.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/agent.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"
# The image service in local mode at the fake; its address is a setting, no key is built in.
export NANOBANANA_MODE=local NANOBANANA_LOCAL_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/images.out")"

e2e_copy_example
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
agent_call() { node "$here/sdk_call.mjs" "$e2e_studio_pid" "$@"; }
picture_holds() { e2e_state | jq -e ".imageGeneration | $1" > /dev/null; }

echo "-- the request opens the dialog and answers at once"
answer=$(agent_call tovik_generate_image \
  '{"prompt": "  A lighthouse at dusk  ", "purpose": "Hero", "width": 1200, "height": 675}') ||
  e2e_fail "the request failed: $answer"
grep -q 'END YOUR TURN NOW' <<< "$answer" || e2e_fail "the tool did not say the window opened: $answer"
picture_holds '.open == true and .prompt == "A lighthouse at dusk" and .attempts == 0' ||
  e2e_fail "no dialog state: $(e2e_state | jq -c .imageGeneration)"
e2e_wait_until 20 "the dialog's buttons on screen" e2e_has_keyed "imagegen.generate"
e2e_wait_until 10 "the chat's notice of the waiting request" e2e_has_keyed "chat.imageGeneration"
e2e_screenshot "$e2e_work/dialog.png"

echo "-- a second request while the dialog is open waits"
second=$(agent_call tovik_generate_image '{"prompt": "a cat"}') && e2e_fail "a second window opened: $second"
grep -q 'A generation window is already open — finish with it first.' <<< "$second" ||
  e2e_fail "the second request answered: $second"

echo "-- a reference picture chosen in the desktop's file dialog joins the request"
node "$here/write_png.mjs" "$e2e_work/harbour.png" 64 48
"$e2e_build/editor/fake_file_chooser_portal" "file://$e2e_work/harbour.png" "$e2e_work/portal.log" \
  > "$e2e_work/portal.out" 2>&1 &
portal_pid=$!
e2e_wait_until 10 "the fake file dialog to own its name" grep -q ready "$e2e_work/portal.out"
e2e_click_keyed "imagegen.attach"
e2e_wait_until 20 "the reference in the dialog" picture_holds '.references == 1'
wait "$portal_pid" || true
portal_pid=
grep -q 'OpenFile title=Images name= directory=0 filters=Images:\*.png,\*.webp,\*.jpg,\*.jpeg' "$e2e_work/portal.log" ||
  e2e_fail "the file dialog was asked: $(cat "$e2e_work/portal.log")"
e2e_wait_until 10 "the reference's row on screen" e2e_has_keyed "imagegen.reference.0"

echo "-- the reference's row opens the picture in the viewer, which Escape closes"
viewer_closed() { ! e2e_has_keyed image-gallery; }
e2e_click_keyed "imagegen.reference.0"
e2e_wait_until 20 "the reference in the picture viewer" e2e_has_keyed image-gallery-picture
e2e_key escape
e2e_wait_until 10 "Escape to close the picture viewer" viewer_closed

echo "-- the person generates: the fake draws, the dialog lists the attempt"
e2e_click_keyed "imagegen.generate"
e2e_wait_until 30 "the image service to be asked" grep -q 'A lighthouse at dusk' "$e2e_work/images.log"
grep -q '"references":1,"authorization":"Bearer solo-mode"' "$e2e_work/images.log" ||
  e2e_fail "the request lacks its reference or its local token: $(cat "$e2e_work/images.log")"
e2e_wait_until 20 "the attempt in the dialog" picture_holds '.attempts == 1 and .generating == false'
e2e_wait_until 20 "the attempt's row on screen" e2e_has_keyed "imagegen.candidate.1"
e2e_wait_until 10 "the drawn picture on screen" e2e_has_keyed "imagegen.showing"
e2e_screenshot "$e2e_work/candidate.png"

echo "-- a tap on the drawn picture opens it in the viewer"
e2e_click_keyed "imagegen.zoom"
e2e_wait_until 20 "the drawn picture in the picture viewer" e2e_has_keyed image-gallery-picture
e2e_screenshot "$e2e_work/zoomed.png"
e2e_key escape
e2e_wait_until 10 "Escape to close the picture viewer" viewer_closed

echo "-- keeping it puts the picture into the project and tells the agent"
e2e_click_keyed "imagegen.accept"
e2e_wait_until 20 "the kept picture in data/images" test -s "$e2e_project/data/images/hero.png"
[ "$(head -c 8 "$e2e_project/data/images/hero.png" | od -An -tx1 | tr -d ' \n')" = 89504e470d0a1a0a ] ||
  e2e_fail "the kept file is not a PNG"
e2e_wait_until 20 "the dialog to close" picture_holds '.open == false'
dialog_gone() { ! e2e_has_keyed "imagegen.generate"; }
e2e_wait_until 20 "the dialog to leave the screen" dialog_gone
notice_gone() { ! e2e_has_keyed "chat.imageGeneration"; }
e2e_wait_until 10 "the chat's notice to go" notice_gone
session=$(ls -d "$e2e_project"/.tovik/generations/*/ | head -1)
jq -e '.accepted.path == "data/images/hero.png" and (.attempts | length) == 1 and .cancelled == false' \
  "$session/session.json" > /dev/null || e2e_fail "the session record: $(cat "$session/session.json")"
e2e_wait_until 30 "the journal to reach the agent" grep -q 'The picture you asked for' "$e2e_work/agent.log"
grep -q 'data/images/hero.png' "$e2e_work/agent.log" || e2e_fail "the journal lacks the kept path"

e2e_stop_studio INT
echo "agent tools image generation e2e: passed"
