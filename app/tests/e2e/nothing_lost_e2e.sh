#!/usr/bin/env bash
# Quitting, restarting and another program's writes never lose what the user typed. On a copy of
# the example, started from /tmp (not from the source folder), driven with real keys under Xvfb:
#  - the example lists no problems, neither of the analyzer nor of the screen checks;
#  - a letter typed right before Control+C (SIGINT) is in the file after the exit;
#  - an editor scrolled before SIGTERM comes back scrolled after a restart;
#  - a file another program writes while its buffer is dirty brings up the question, and until it
#    is answered the other program's text stays on disk and the typed text is kept (in a recovery
#    file when the studio is quit meanwhile).
# What the window shows is read through the debug control server's "studio.state" hook.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" nothing-lost-e2e
e2e_start_xvfb 1280x800
# Developer mode with the example's document open in a tab.
e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
document=$e2e_document
# Started from elsewhere than the source folder: the vocabulary comes from beside the program.
e2e_studio_folder=/tmp

fail() { e2e_fail "$@"; }
state() { e2e_state; }
wait_for() { e2e_wait_state 20 "$1" "$2"; }
start_studio() {
  e2e_start_studio
  wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
  window=$e2e_window
  sleep 1
}
stop_studio() { e2e_stop_studio "$1"; }
# No problem at all, the screen checks' included: the example fits the default preview's width.
no_problems='"problems":\[\]'
# The list is empty once the running app is shown and its screen has been checked.
wait_for_no_problems() {
  e2e_wait_until 60 "the preview to show the app" e2e_preview_shows "Pressed 0 times"
  sleep 2
  wait_for "$no_problems" "$1"
  # A late check of the screen would list its findings within the next second.
  sleep 1
  grep -q "$no_problems" <<< "$(state)" || fail "$1: $(state | jq -c .problems)"
}

# The caret to the end of line 1 (a comment), through quick open.
caret_to_first_line_end() {
  xdotool key ctrl+p
  wait_for '"quickOpen":true' "Control+P to show quick open"
  sleep 0.3
  xdotool type --delay 60 ":1"
  sleep 0.3
  xdotool key Return
  wait_for '"quickOpen":false.*"caret":\{"line":1,' "\":1\" to put the caret on line 1"
  xdotool key End
}

# 1. The example analyses clean, and a letter typed right before SIGINT reaches the file.
start_studio
sleep 2
wait_for_no_problems "the example to list no problems"
caret_to_first_line_end
xdotool type "Q"
# The key has reached the buffer, well within the autosave's second: Control+C at once.
wait_for '"dirty":true' "the typed letter to reach the buffer"
stop_studio INT
head -1 "$document" | grep -q 'Q$' || fail "the letter typed before SIGINT is not in the file: $(head -1 "$document")"

# 2. A scrolled editor is scrolled again after SIGTERM and a restart.
start_studio
wait_for_no_problems "the example to list no problems after a restart"
xdotool mousemove --window "$window" 900 400
for _ in 1 2 3 4 5 6; do xdotool click 5; sleep 0.1; done
wait_for '"topLine":([3-9]|[1-9][0-9])' "the wheel to scroll the editor"
scrolled=$(state | sed 's/.*"topLine":\([0-9]*\).*/\1/')
stop_studio TERM
start_studio
wait_for "\"topLine\":$scrolled[,}]" "the editor to come back scrolled to line $scrolled"

# 3. Another program's change to a dirty buffer is asked about and never written over.
caret_to_first_line_end
xdotool type "W"
printf '// written by another program\n' > "$document"
wait_for '"dialog":"File changed externally"' "the question about the change on disk"
grep -q '"dirty":true' <<< "$(state)" || fail "the typed text is no longer unsaved"
# Longer than the autosave delay: nothing writes while the question is open.
xdotool type "E"
sleep 2
[ "$(cat "$document")" = "// written by another program" ] || fail "the other program's text was written over"
stop_studio INT
[ "$(cat "$document")" = "// written by another program" ] || fail "the exit wrote over the other program's text"
grep -rqs 'QW' "$HOME/.tovik/recovery" || fail "the typed text was not kept in a recovery file"
echo "Nothing was lost: SIGINT, SIGTERM and a restart, and a change made by another program."
