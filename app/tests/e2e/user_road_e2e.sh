#!/usr/bin/env bash
# The user's road through the real studio, under its own Xvfb on a copy of the welcome example
# with a fresh HOME, driven through the debug control server: open main.tovik from the file
# tree, type into it and see the preview change, click a button of the running app, flip the
# mode with Control+E, go Home, scroll, quit in designer mode with Control+C (the typed text is
# on disk), start again and find the tab, the mode and the scroll as they were.
# On the way it switches the preview to Edit and drags a Column child (Control+Z restores the
# file), opens find in files, the terminal and the outline, and goes Home and back; after the
# restart the panes stand where they stood. Controls are found by their keys in "studio.keys".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" user-road
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
# An English system: the preview's texts are the English strings.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# A point in the code editor in a 1280x800 window; the file tree row is found where the files pane starts.
code_point=(900 400)
main_open='"activeFile":"[^"]*/tovik/main\.tovik"'

step() { echo "-- $1"; }
differs() { ! cmp -s "$1" "$2"; }
studio_gone() { ! e2e_state_matches '"shell":true'; }

open_from_tree() {
  step "open main.tovik from the file tree"
  e2e_click_file_row main.tovik "$main_open"
  e2e_wait_preview 60 'any(.nodes[]?; .text == "Pressed 0 times")' "the welcome screen in the preview"
}

typed_text_taken() {
  e2e_state_matches '"dirty":true' || e2e_file_holds "$e2e_document" '^ +Text "Tovik"$'
}

# Line 28 is `Text "T"`, the badge's letter: "T" becomes "Tovik".
type_into_document() {
  step "type into main.tovik and see the preview change"
  e2e_preview_shows "T" || e2e_fail "the preview does not show the badge's letter"
  e2e_quick_open_line 28
  e2e_press End Left
  e2e_type "ovik"
  # The autosave may have written it already by the time the state is read.
  e2e_wait_until 10 "the typed text to reach the buffer" typed_text_taken
  e2e_wait_until 30 "the running app to show the typed text" e2e_preview_shows "Tovik"
  e2e_preview_shows "T" && e2e_fail "the preview still shows the old letter"
  e2e_wait_file 10 "$e2e_document" '^ +Text "Tovik"$' "the autosave to write the typed text"
}

# The middle of the first preview node with this element name, in the window; with "top", the
# middle of its top edge.
preview_node_middle() {
  e2e_hook preview.state | jq -er --arg name "$1" --arg edge "${2:-middle}" \
    '.guest as $g | [.nodes[] | select(.name == $name)] | first
     | "\($g.x + .x + .w / 2 | round) \($g.y + .y + (if $edge == "top" then 4 else .h / 2 end) | round)"'
}

# "x y" in the window of a text on screen (the "ui.find" hook): its middle, or its top edge (the
# board draws the project's small caption a few pixels high, so "just inside" would be its middle).
board_text_at() {
  e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -er --arg edge "$2" \
    'select(.found) | "\(.x + .w / 2 | round) \(if $edge == "top" then .y | floor else .y + .h / 2 | round end)"'
}

board_text_shown() { board_text_at "$1" middle > /dev/null 2>&1; }

# An edit lays the app out again once the autosave has written it: the button stops moving.
button_still() {
  local now
  now=$(preview_node_middle ElevatedButton) || return 1
  [ "$now" = "${button_at:-}" ] && return 0
  button_at=$now
  sleep 0.5
  return 1
}

click_preview_button() {
  step "click Add one in the preview"
  local at
  e2e_wait_state 10 '"dirty":false' "the autosave to write the edit"
  button_at=
  e2e_wait_until 20 "the preview to settle after the edit" button_still
  at=$(preview_node_middle ElevatedButton) || e2e_fail "no Add one button in the preview"
  e2e_click ${at% *} ${at#* }
  e2e_wait_until 20 "a click on Add one to raise the count" e2e_preview_shows "Pressed 1 times"
}

flip_mode() {
  step "Control+E flips the mode"
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"editorMode": *"design"' "the designer mode to be stored"
  e2e_wait_until 15 "the app to keep its count in designer mode" e2e_preview_shows "Pressed 1 times"
  e2e_key e control
  e2e_wait_state 15 '"mode":"dev"' "Control+E to switch back to developer mode"
  e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"editorMode": *"dev"' "the developer mode to be stored"
  # Back in developer mode after an edit the app starts afresh (its count is 0 again): only
  # that it runs, edited, is asserted here.
  e2e_wait_until 30 "the edited app to show in developer mode" e2e_preview_shows "Tovik"
}

scroll_code() {
  step "scroll the code editor"
  e2e_wheel_down "${code_point[@]}" 6
  e2e_wait_state 15 '"topLine":([3-9]|[1-9][0-9])' "the wheel to scroll the code editor"
  scrolled=$(e2e_state | jq -r .topLine)
}

# The preview's Live/Edit switch to Edit, a Column child dragged above its first sibling (the
# counter's number above its label: the file changes), Control+Z restores the file byte for byte.
edit_mode_drag() {
  step "switch the preview to Edit and drag a Column child"
  local before="$e2e_work/before-drag.tovik" from to
  cp "$e2e_document" "$before"
  # Designer mode gives the preview its room.
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_click_keyed preview-mode-edit
  e2e_wait_state 15 '"previewMode":"edit"' "the preview to switch to Edit"
  # The board draws in the studio's own window: its texts are found where they show, in the
  # project's own strings rather than their keys.
  e2e_poll 20 board_text_shown "Pressed 0 times" || { e2e_screenshot "$e2e_build/user_road_board.png"; e2e_fail "the design board to show the counter"; }
  from=$(board_text_at "Pressed 0 times" middle) || e2e_fail "no counter text on the design board"
  to=$(board_text_at "COUNTER" top) || e2e_fail "no counter label on the design board"
  ! board_text_shown "counterLabel" || e2e_fail "the design board shows a string's key instead of its text"
  e2e_drag ${from% *} ${from#* } ${to% *} ${to#* }
  e2e_wait_until 15 "the drag to move the Row in the file" differs "$before" "$e2e_document"
  e2e_key z control
  e2e_wait_until 15 "Control+Z to restore the file byte for byte" cmp -s "$before" "$e2e_document"
  e2e_click_keyed preview-mode-live
  e2e_wait_state 15 '"previewMode":"live"' "the preview to switch back to Live"
  e2e_key e control
  e2e_wait_state 15 '"mode":"dev"' "Control+E to switch back to developer mode"
}

# Find in files, the terminal and the outline each open from the strip under the code editor;
# find in files by Control+Shift+F as well.
open_pane() {
  local what=$1 pane=$2
  step "open $what"
  e2e_click_keyed "tool-$pane"
  e2e_wait_state 10 "\"bottomPane\":\"$pane\"" "$what to open from its button"
}
open_find_in_files() {
  step "Control+Shift+F opens find in files"
  e2e_key f control shift
  e2e_wait_state 10 '"bottomPane":"findInFiles"' "Control+Shift+F to open find in files"
  e2e_press Escape
  e2e_wait_state 10 '"bottomPane":"none"' "Escape to close find in files"
  open_pane "find in files" findInFiles
}
open_terminal() { open_pane "the terminal" terminal; }
open_outline() { open_pane "the outline" outline; }

# The top bar's back arrow leaves for Home; the rail's Studio link brings the studio back.
home_and_back() {
  step "go Home"
  e2e_click_keyed topbar-back
  e2e_wait_until 15 "Home to replace the studio" studio_gone
  step "back to the studio"
  e2e_wait_until 15 "the rail's Studio link to show" e2e_has_keyed linkStudio
  e2e_click_keyed linkStudio
  e2e_wait_state 20 '"shell":true.*"activeFile":"[^"]*/tovik/main\.tovik"' "the studio to come back with main.tovik"
}

# Where the panes are, to be found again after the restart.
pane_places() { e2e_state | jq -c .panes; }
panes_as() { [ "$(pane_places)" = "$1" ]; }

quit_and_check_disk() {
  step "designer mode, then quit with Control+C"
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode before the quit"
  panes=$(pane_places)
  e2e_stop_studio INT
  grep -Eq '^ +Text "Tovik"$' "$e2e_document" || e2e_fail "the typed text is not on disk after the quit"
}

restart_and_check() {
  step "start again: tab, mode, scroll and panes as they were"
  e2e_start_studio
  e2e_wait_state 30 '"mode":"design".*"activeFile":"[^"]*/tovik/main\.tovik"' "the tab and designer mode to come back"
  e2e_wait_until 15 "the panes to come back where they were" panes_as "$panes"
  e2e_key e control
  e2e_wait_state 15 '"mode":"dev"' "Control+E to switch to developer mode after the restart"
  e2e_wait_state 15 "\"topLine\":$scrolled[,}]" "the code editor to come back scrolled to line $scrolled"
}

e2e_start_studio
open_from_tree
type_into_document
click_preview_button
flip_mode
edit_mode_drag
open_find_in_files
open_terminal
open_outline
home_and_back
scroll_code
quit_and_check_disk
restart_and_check
e2e_stop_studio INT
echo "The user's road passed."
