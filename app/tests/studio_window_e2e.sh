#!/usr/bin/env bash
# Drives the studio window under its own Xvfb with real key presses and clicks: it opens the
# example's main document from the file tree, jumps to line 3 through quick open, types a
# misspelt element name and sees the problems list it, corrects it and sees the row go, then
# switches the mode. What the window shows is read through the "studio.state" hook.
set -euo pipefail
source "$(dirname "$0")/e2e/lib.sh"
e2e_init "${1:-}" studio-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_start_studio

# The analyzer's finding on the unknown element, whatever its severity.
error_rows='"line":3,"severity":"[a-z]*","message":"[^"]*Contaner'
no_error_rows() { ! e2e_state_matches "$error_rows"; }
sleep 1

e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_state 15 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
e2e_wait_state 15 '"saveState":"saved"' "the save state of the opened file"

xdotool key ctrl+p
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
e2e_wait_state 15 '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"

# Line 3 starts with "Container": the caret is before it. Misspell it.
xdotool key --delay 40 Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdotool type --delay 40 "Contaner"
e2e_wait_state 15 "$error_rows" "the problems to list the misspelt element"
e2e_wait_file 10 "$e2e_document" '^Contaner key: page' "the misspelt text to reach line 3 of the file"

xdotool key --delay 40 BackSpace BackSpace BackSpace
xdotool type --delay 40 "iner"
e2e_wait_until 15 "correcting the element name to remove its problem row" no_error_rows

xdotool key ctrl+e
e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"editorMode": *"design"' "the mode to be stored"
xdotool key ctrl+e
e2e_wait_state 15 '"mode":"dev"' "Control+E to switch back to developer mode"

e2e_stop_studio INT
echo "The studio window passed: file tree, quick open line jump, problems, mode switch."
