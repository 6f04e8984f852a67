#!/usr/bin/env bash
# Edit mode of the preview in the real studio under Xvfb: with the design board shown, a change of
# the document on disk reaches the board but no render reaches the running app, whose screen keeps
# the text it had; the edit overlay over the board's artboard follows the document's nodes; leaving
# edit mode renders the change into the app.
#   preview_edit_mode_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-edit-mode-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_copy_example
# A configuration to preview, so that no tab needs to be open.
jq '. + {configurations: [{name: "phone", target: "android", kind: "app"}]}' "$e2e_project/project.json" \
  > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
printf '%s\n' 'Column' '  Text "Before edit"' > "$e2e_document"

action() {
  e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"
}
# The studio window holds a view showing exactly this text (shown, or under the edit overlay).
in_window() { e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -e '.found or .hidden > 0' > /dev/null; }
# The edit overlay of the document's artboard published that artboard and a node with this text.
overlay_shows() {
  e2e_state | jq -e --arg scope "$e2e_document" --arg text "$1" \
    '.editSelection.scope == $scope and any(.editSelection.nodes[]; .text == $text)' > /dev/null
}

e2e_start_studio
action preview:source:phone
e2e_wait_until 60 "the app to show \"Before edit\"" e2e_preview_shows "Before edit"

action preview:mode:edit
e2e_wait_preview 30 '.editMode == true' "edit mode"
e2e_wait_until 60 "the design board to show the document" in_window "Before edit"
e2e_wait_until 30 "the board's edit overlay to hold the document's nodes" overlay_shows "Before edit"

printf '%s\n' 'Column' '  Text "After edit"' > "$e2e_document"
e2e_wait_until 60 "the board to show the changed document" in_window "After edit"
e2e_wait_until 30 "the board's edit overlay to follow the changed document" overlay_shows "After edit"
# Renders wait 120 ms after a change; for two seconds after the board took it the app keeps its text.
deadline=$((SECONDS + 2))
while [ "$SECONDS" -le "$deadline" ]; do
  e2e_preview_shows "Before edit" || e2e_fail "a render reached the app while edit mode was open"
  sleep 0.2
done

action preview:mode:live
e2e_wait_until 60 "the app to show the change after edit mode" e2e_preview_shows "After edit"
e2e_state | jq -e '.editSelection.scope == null' > /dev/null || e2e_fail "the board's selection outlived edit mode"
e2e_stop_studio TERM
echo "preview edit mode e2e: passed"
