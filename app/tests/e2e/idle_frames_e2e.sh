#!/usr/bin/env bash
# The studio under its own Xvfb with the example open and the caret in the code editor: sitting
# idle it draws only the caret's blink (two frames a second, never one per display refresh),
# and none at all while another window has the focus. Prints the CPU the idle studio used.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" idle-frames-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
other_pid=
finish() {
  e2e_stop_pid "$other_pid"
  e2e_cleanup
}
trap finish EXIT
e2e_start_studio

frames() { e2e_hook studio.frames | jq -r .frames; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_studio_pid/stat"; }

e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in the code editor"
xdotool windowfocus --sync "$e2e_window" 2>/dev/null || true
# Quick open's line jump leaves the caret blinking in the code editor.
xdotool key ctrl+p
e2e_wait_state 30 '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
e2e_wait_state 30 '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"

# The preview's start, the analysis and the pane animations settle; then the studio sits idle.
idle_frames() {
  local seconds=$1 before after
  before=$(frames)
  sleep "$seconds"
  after=$(frames)
  echo $((after - before))
}
settled=
for _ in $(seq 30); do
  if [ "$(idle_frames 1)" -le 4 ]; then settled=1; break; fi
done
[ -n "$settled" ] || e2e_fail "the studio never stopped drawing frames once it had settled"

# TOVIK_IDLE_SECONDS sets how long the idle studio is watched (the benchmark watches 10 s).
seconds=${TOVIK_IDLE_SECONDS:-4}
ticks_before=$(cpu_ticks)
drawn=$(idle_frames "$seconds")
ticks_after=$(cpu_ticks)
hz=$(getconf CLK_TCK)
cpu=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
echo "Idle with the caret in the editor: $drawn frames in $seconds s, CPU $cpu % of a core."
# A blink flips the caret every 530 ms: about two frames a second, never sixty.
[ "$drawn" -ge 2 ] || e2e_fail "the caret did not blink while the window had the focus ($drawn frames)"
[ "$drawn" -le $((4 * seconds)) ] || e2e_fail "the idle studio drew $drawn frames in $seconds s"

# Another window takes the focus: the caret holds still and nothing is drawn.
xmessage -name idle-frames-other "another window" &
other_pid=$!
other=$(xdotool search --sync --pid "$other_pid" --name "idle-frames-other" | head -1)
xdotool windowfocus --sync "$other"
sleep 0.5
drawn=$(idle_frames 3)
echo "Idle while another window has the focus: $drawn frames in 3 s."
[ "$drawn" -le 1 ] || e2e_fail "the studio drew $drawn frames in 3 s while it was not the active window"

e2e_stop_studio INT
echo "The idle studio drew only its caret's blink, and nothing while another window had the focus."
