#!/usr/bin/env bash
# Another client ends the studio's window, with typed text that nothing may write yet (another
# program changed the file on disk and the question about it is open):
#  - `xdotool windowclose` destroys the window: the studio ends as a close does, with status 0,
#    and the typed text is kept in a recovery file;
#  - `xdotool windowkill` drops the studio's connection to the X server: the studio ends with
#    status 1, saying the connection was lost, and still keeps the typed text.
# Neither road may end through the X library's own handlers, which exit without a word of ours.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" window-closed-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
document=$e2e_document

# Types a comment line holding WORD above line 1, then another program writes the file: the
# typed text stays unsaved.
type_unsaved() {
  e2e_start_studio
  e2e_wait_state 60 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
  e2e_quick_open_line 1
  e2e_type "// $1"
  e2e_key enter
  e2e_wait_state 20 '"dirty":true' "the typed text to reach the buffer"
  other="// written by another program while $1 was typed"
  printf '%s\n' "$other" > "$document"
  e2e_wait_state 30 '"dialog":"File changed externally"' "the question about the change on disk"
}

# Ends the studio's window with `xdotool ACTION`; the studio's status goes to $code.
end_window_with() {
  local pid=$e2e_studio_pid
  xdotool "$1" "$e2e_window"
  # A studio that does not end by itself is ended; its status then fails the test.
  e2e_poll 60 sh -c "! kill -0 $pid 2> /dev/null" || kill -KILL "$pid" 2>/dev/null || true
  code=0
  wait "$pid" || code=$?
  e2e_studio_pid=
}

kept() { grep -rqs -- "$1" "$HOME/.tovik/recovery"; }

type_unsaved CLOSEDWORD
end_window_with windowclose
[ "$code" -eq 0 ] || e2e_fail "the studio ended with status $code when its window was destroyed, not as a close"
kept CLOSEDWORD || e2e_fail "the text typed before the window was destroyed was not kept"
[ "$(cat "$document")" = "$other" ] || e2e_fail "the close wrote over the other program's text"
grep -q 'X protocol error' "$e2e_log" || e2e_fail "the studio did not say which request failed on the gone window"

type_unsaved KILLEDWORD
display=$DISPLAY
end_window_with windowkill
[ "$code" -eq 1 ] || e2e_fail "the studio ended with status $code when its connection was dropped, not 1"
grep -qF "tovik_studio: the connection to the X server of the display \"$display\" was lost" "$e2e_log" ||
  e2e_fail "the studio did not say that its connection to the display was lost"
kept KILLEDWORD || e2e_fail "the text typed before the connection was dropped was not kept"
echo "A window destroyed from outside closes the studio; a dropped connection ends it saying so; both keep the text."
