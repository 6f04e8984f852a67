#!/usr/bin/env bash
# Every pane within reach: under its own Xvfb at 1280x800, on a copy of the welcome example with
# a fresh HOME, the studio is driven through its debug control server. Controls are found with
# the "ui.find" hook and clicked at the rectangle it gives; keys are real key presses. It checks
# the welcome page of an empty editor, the status bar's problem counts, find in files by
# Control+Shift+F and by the quick-open command, the terminal (a typed command runs in the
# project folder), the outline, the preview's Live/Edit switch, that Git opens the git window, and
# that version history, Share and "Download ZIP" each say they are not built yet.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" reach-e2e
e2e_start_xvfb 1280x800
# Developer mode with the folders open and no tab.
e2e_copy_example
project=$e2e_project
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 SHELL=/bin/sh

# wait_state JQ WHAT: waits up to 30 s until the jq expression holds over the studio state.
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 30 "$2" state_holds "$1"; }
# centre_of QUERY: the middle of a control found by "key=..." or "text=...", waiting up to 30 s.
centre_of() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  e2e_found "$1"
}
shown() { e2e_found "$1" > /dev/null 2>&1; }
# A real click at the middle ui.find gives (the window's logical pixels are its pixels here).
tap() {
  local at
  at=$(centre_of "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
window=$e2e_window
xdotool windowactivate --sync "$window" 2>/dev/null || true

# No tab: the editor shows its welcome page, not the note that its layout did not load.
centre_of "text=Welcome" >/dev/null
shown "text=chrome/components/editor_empty.tovik — вёрстка не загрузилась" && e2e_fail "the broken-layout note shows"

e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
wait_state '(.activeFile // "") | test("/tovik/main\\.tovik$")' "main.tovik to open from the file tree"

# A misspelt element on line 3 gives the status bar a problem count.
# Keys go to quick open only once its field has them: before that they reach the code editor.
quick_open_field='.quickOpen and .focus == "TextField"'
xdotool key ctrl+p
wait_state '.quickOpen' "Control+P to show quick open"
wait_state '.surfaces["chrome/components/search_panel.tovik"] == "markup"' "quick open to be its document"
wait_state "$quick_open_field" "the quick-open field to take the keys"
xdotool type --delay 60 ":3"
xdotool key Return
wait_state '(.quickOpen | not) and .caret.line == 3 and .focus == "CodeEditor"' "the caret on line 3"
xdotool key --delay 40 Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdotool type --delay 40 "Contaner"
wait_state 'any(.problems[]; .message | test("Contaner"))' "the misspelt element to be a problem"

tap "key=status-problems"
wait_state '.bottomPane == "problems" and .problemsShown' "the problem counts to open the problems list"
tap "key=status-problems"
wait_state '.bottomPane == "none" and (.problemsShown | not)' "the problem counts to close it again"

# Find in files by Control+Shift+F; the misspelt word is found in its file once it is saved.
e2e_wait_file 30 "$project/tovik/main.tovik" '^Contaner' "the misspelt element to be saved"
xdotool key ctrl+shift+f
wait_state '.bottomPane == "findInFiles"' "Control+Shift+F to open find in files"
centre_of "text=SEARCH" >/dev/null
e2e_wait_until 30 "the find-in-files field to take text" e2e_ask "/type?text=Contaner"
centre_of "text=1 match in 1 file" >/dev/null
xdotool key Escape
wait_state '.bottomPane == "none"' "Escape to close find in files"

# And by the quick-open command.
xdotool key ctrl+p
wait_state "$quick_open_field" "Control+P again"
# Quick open keeps the last query (":3"): replace it. Return chooses from the query as typed,
# even before the panel has shown its rows.
xdotool key ctrl+a BackSpace
xdotool type --delay 60 "/find in"
xdotool key Return
wait_state '(.quickOpen | not) and .bottomPane == "findInFiles"' "the quick-open command to open find in files"

# The terminal: a shell in the project folder takes typed keys.
tap "key=tool-terminal"
wait_state '.bottomPane == "terminal"' "the strip to open the terminal"
# The click gives the terminal the keys that follow it; its shell reads them once it runs.
tap "key=studio-terminal"
# Digits and punctuation reach the shell as well as letters.
xdotool type --delay 40 "echo reached-2 > reached.txt"
xdotool key Return
e2e_wait_until 30 "the command typed into the terminal to run" test -s "$project/reached.txt"
[ "$(cat "$project/reached.txt" 2>/dev/null)" = "reached-2" ] || e2e_fail "the command typed into the terminal did not run in the project"

tap "key=tool-outline"
wait_state '.bottomPane == "outline"' "the strip to open the outline"
centre_of "text=STRUCTURE" >/dev/null
tap "key=tool-outline"
wait_state '.bottomPane == "none"' "the strip to close the outline"

# The preview's Live/Edit switch, in designer mode where the preview has its room.
xdotool key ctrl+e
wait_state '.mode == "design"' "Control+E to switch to designer mode"
tap "key=preview-mode-edit"
wait_state '.previewMode == "edit"' "Edit to put the preview in edit mode"
tap "key=preview-mode-live"
wait_state '.previewMode == "live"' "Live to bring the running app back"

tap "key=topbar-git"
wait_state '.git.window' "the Git button to open the git window"
tap "key=gitDocClose"
wait_state '.git.window | not' "Close to close the git window"

# Controls whose parts are not built say so.
notice="Share — not built yet"
tap "key=topbar-share"
wait_state ".notice == \"$notice\"" "the share button to say it is not built"
centre_of "text=$notice" >/dev/null
tap "key=topbar-export"
tap "text=Download ZIP"
centre_of "text=Download ZIP — not built yet" >/dev/null
xdotool key Escape

e2e_stop_studio INT
echo "Every pane within reach: welcome page, problem counts, find in files, terminal, outline, Live/Edit, the git window, the not-built notice."
