#!/usr/bin/env bash
# The brand kits screen and the kit editor in the real studio under its own Xvfb, with a fresh
# HOME whose kit library starts empty: the sidebar reaches "chrome/brand_kits"; its add dialog,
# drawn on its own surface with its name field, creates a kit, which opens in
# "chrome/brand_kit_edit", where the kit is renamed and its primary
# colour changed; "Save" writes both into the kit's brandkit.json; "Delete kit" asks first, and
# only after "Delete" is the kit's folder gone and the list shown again. Beside the editor the
# chat pane, without a session bar, carries the kit as the context of a message typed there (to
# the HTTP agent at a local fake); the kit's folder is the open project, whose outside changes
# reload the clean editor.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" brand-kit-screens-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME")
library="$documents/TovikProjects/brand-kits"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
kit_folders() { find "$library" -mindepth 1 -maxdepth 1 -type d 2>/dev/null | wc -l; }
kit_file() { find "$library" -mindepth 2 -maxdepth 2 -name brandkit.json | head -1; }
kit_holds() { local file; file=$(kit_file); [ -n "$file" ] && jq -e "$1" "$file" > /dev/null; }
# A click in the field, then the text typed once something takes it.
type_into() {
  e2e_click_keyed "$1"
  e2e_wait_until 10 "the field $1 to take \"$2\"" e2e_ask "/type?text=$(e2e_url_encode "$2")"
}
# Selects the field's text and types over it.
retype() {
  e2e_click_keyed "$1"
  e2e_wait_until 10 "the field $1 to take the focus" e2e_ask "/key?name=a&control=1"
  e2e_type "$2"
}

# The HTTP agent at a local fake, which logs each request it is sent.
fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.route == "/home"' "the window to open on /home"

e2e_wait_until 15 "the sidebar's brand kits" e2e_has_keyed navBrandKits
e2e_click_keyed navBrandKits
wait_holds 15 '.route == "/brand-kits" and .surfaces["chrome/brand_kits.tovik"] == "markup"' \
  "the sidebar to show the brand kits document"
e2e_wait_until 15 "the empty library's message" e2e_has_keyed brandKitsEmpty

e2e_click_keyed brandKitsAdd
e2e_wait_until 10 "the add dialog's field" e2e_has_keyed brandKitsNewName
# The dialog stands on its own raised surface (the theme's backgroundElevated), not on the page.
e2e_screenshot "$e2e_work/add-dialog.png"
python3 "$e2e_source/app/tests/e2e/png_colour_count.py" "$e2e_work/add-dialog.png" 272C52 30000 ||
  e2e_fail "the add dialog has no surface of its own"
e2e_found "text=Kit name" > /dev/null || e2e_fail "the add dialog's name field shows no hint"
type_into brandKitsNewName "Signal"
e2e_click_keyed brandKitsAddConfirm
e2e_wait_until 20 "the kit's folder to be created" kit_holds '.name == "Signal"'
uid=$(jq -r .uid "$(kit_file)")
wait_holds 15 ".route == \"/brand-kit/$uid\" and .surfaces[\"chrome/brand_kit_edit.tovik\"] == \"markup\"" \
  "the new kit to open in the kit editor's document"
e2e_wait_until 15 "the draft's name field" e2e_has_keyed brandKitName
kit_root=$(dirname "$(kit_file)")
wait_holds 20 ".workspaceContext.kind == \"brandkit\" and .workspaceContext.title == \"Brand Kit: Signal\" and .projectPath == \"$kit_root\"" \
  "the kit to be the agent's context and its folder the open project"
e2e_wait_until 15 "the editor's chat pane with its composer" e2e_has_keyed chat.composer
e2e_has_keyed brandKitChat || e2e_fail "the chat composer is not in the kit editor's pane"
e2e_has_keyed chat.sessionBar && e2e_fail "the kit editor's chat shows a session bar"
e2e_wait_until 15 "the composer's chip of the kit" e2e_has_keyed chat.context.workspace.remove
# A message typed in the pane reaches the agent with the kit as its context.
e2e_click_keyed chat.composer
xdotool type --delay 30 "Make it warmer"
xdotool key Return
allow_if_asked() {
  # Clicked only where it is seen now: a dialog just answered is gone a moment later.
  local at
  if at=$(e2e_keyed workspaceTrust.allow 2>/dev/null); then e2e_click ${at% *} ${at#* }; fi
  grep -qs 'Brand Kit: Signal \[brandkit\]' "$e2e_work/fake.log"
}
e2e_wait_until 30 "the message with the kit's context at the agent" allow_if_asked
grep -q 'Make it warmer' "$e2e_work/fake.log" || e2e_fail "the typed message did not reach the agent"
retype brandKitName "Signal Green"
e2e_wait_until 10 "the renamed draft to be marked unsaved" e2e_has_keyed brandKitDirty
retype brandKitColorLight-0 "#FF12AB34"
e2e_click_keyed brandKitSave
e2e_wait_until 20 "the saved name and colour in brandkit.json" \
  kit_holds '.name == "Signal Green" and .colors[0].light == "#FF12AB34"'
not_dirty() { ! e2e_has_keyed brandKitDirty; }
e2e_wait_until 10 "the saved draft to be clean" not_dirty
wait_holds 15 '.workspaceContext.title == "Brand Kit: Signal Green" and any(.workspaceContext.lines[]; contains("#FF12AB34"))' \
  "the saved kit to be the agent's context"

# The agent works on the kit's folder: a change of its brandkit.json reaches the clean editor.
revision=$(e2e_state | jq .projectDataRevision)
jq '.name = "Signal Outside"' "$(kit_file)" > "$e2e_work/kit.json" && cat "$e2e_work/kit.json" > "$(kit_file)"
wait_holds 20 ".projectDataRevision > $revision and .workspaceContext.title == \"Brand Kit: Signal Outside\"" \
  "the outside change to reload the editor"
# The name field shows the loaded name: typed at its end, it is saved after it.
e2e_click_keyed brandKitName
e2e_wait_until 10 "the name field to take the focus" e2e_ask "/key?name=arrowright"
e2e_press End
e2e_type " 2"
e2e_wait_until 10 "the typed name to be marked unsaved" e2e_has_keyed brandKitDirty
e2e_click_keyed brandKitSave
e2e_wait_until 20 "the name typed after the loaded one in brandkit.json" kit_holds '.name == "Signal Outside 2"'

e2e_click_keyed brandKitDelete
e2e_wait_until 10 "the delete confirmation" e2e_has_keyed brandKitDeleteCancel
e2e_click_keyed brandKitDeleteCancel
sleep 1
[ "$(kit_folders)" -eq 1 ] || e2e_fail "cancelling the confirmation deleted the kit"
e2e_click_keyed brandKitDelete
e2e_wait_until 10 "the delete confirmation again" e2e_has_keyed brandKitDeleteConfirm
e2e_click_keyed brandKitDeleteConfirm
kit_folder_gone() { test "$(kit_folders)" -eq 0; }
e2e_wait_until 20 "the kit's folder to go" kit_folder_gone
wait_holds 15 '.route == "/brand-kits" and .workspaceContext == null' \
  "the editor to go back to the list and the agent's context to be cleared"
e2e_wait_until 15 "the list without the kit" e2e_has_keyed brandKitsEmpty

e2e_stop_studio INT
echo "A kit was created, renamed and recoloured in its editor beside its chat, saved to brandkit.json, reloaded after an outside change and deleted after the confirmation."
