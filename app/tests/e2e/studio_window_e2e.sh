#!/usr/bin/env bash
# Drives the studio window under Xvfb with real key presses and clicks: it opens the example's
# main document from the file tree, jumps to line 3 through quick open, types a misspelt element
# name and sees the problems list it, corrects it and sees the row go, then switches the mode.
# What the window shows is read through the debug control server's "studio.state" hook.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "${1:-}" studio-e2e 1280x800
e2e_copy_example
# Developer mode with the folders open and no tab: the document is opened from the tree.
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"
# The analyzer's finding on the unknown element, whatever its severity.
error_rows='"line":3,"severity":"[a-z]*","message":"[^"]*Contaner'

e2e_start --open "$project"
click_text "main.tovik"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"

xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_for '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"

# Line 3 starts with "Container": the caret is before it. Misspell it.
xdotool key --delay 40 Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdotool type --delay 40 "Contaner"
wait_for "$error_rows" "the problems to list the misspelt element"
wait_until "grep -q '^Contaner key: page' '$document'" "the misspelt text to reach line 3 of the file"

xdotool key --delay 40 BackSpace BackSpace BackSpace
xdotool type --delay 40 "iner"
wait_until "! state | grep -Eq -- '$error_rows'" "correcting the element name to take its problem row away"

xdotool key ctrl+e
wait_for '"mode":"design"' "Control+E to switch to designer mode"
wait_until "grep -q '\"editorMode\": *\"design\"' '$project/.tovik/state.json'" "the mode to be stored"
xdotool key ctrl+e
wait_for '"mode":"dev"' "Control+E to switch back to developer mode"

e2e_quit INT
echo "The studio window passed: file tree, quick open line jump, problems, mode switch."
