#!/usr/bin/env bash
# The studio under its own Xvfb with the example open and the caret in the code editor: sitting
# idle it draws only the caret's blink (two frames a second, never one per display refresh), each
# of them repainting the caret's box and not the window, its loop sleeps between them instead of
# waking at the display's rate, and it draws nothing while another window has the focus. Prints
# the CPU the idle studio used.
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

# "frames wakeups pixels": frames drawn, times the loop woke from sleep, pixels repainted.
counters() { e2e_hook studio.frames | jq -r '"\(.frames) \(.wakeups) \(.repaintedPixels)"'; }
frames() { counters | cut -d' ' -f1; }
# How often the main thread went to sleep, as the kernel counts it.
sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$e2e_studio_pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$e2e_studio_pid/stat"; }

e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in the code editor"
xdotool windowfocus --sync "$e2e_window" 2>/dev/null || true
# Quick open's line jump leaves the caret blinking in the code editor.
e2e_quick_open_line 3

# The preview's start, its screen checks, the analysis and the pane animations settle; then the
# studio sits idle. On a busy machine the guest's findings can arrive seconds after a quiet
# second, so settled means three quiet seconds in a row: few frames, each only caret-sized.
idle_frames() {
  local seconds=$1 before after
  before=$(frames)
  sleep "$seconds"
  after=$(frames)
  echo $((after - before))
}
quiet_second() {
  local f0 p0 f1 p1
  read -r f0 _ p0 <<< "$(counters)"
  sleep 1
  read -r f1 _ p1 <<< "$(counters)"
  [ $((f1 - f0)) -le 4 ] && [ $((p1 - p0)) -le $((10000 * (f1 - f0))) ]
}
quiet=0
for _ in $(seq 40); do
  if quiet_second; then quiet=$((quiet + 1)); else quiet=0; fi
  [ "$quiet" -ge 3 ] && break
done
[ "$quiet" -ge 3 ] || e2e_fail "the studio never stopped drawing frames once it had settled"

# TOVIK_IDLE_SECONDS sets how long the idle studio is watched (the benchmark watches 10 s).
seconds=${TOVIK_IDLE_SECONDS:-4}
# Work that ends late on a loaded machine (a sweep, the preview's findings) may land in one
# window; a studio that keeps waking fails every one of three.
measure_idle() {
  read -r frames_before wakeups_before pixels_before <<< "$(counters)"
  ticks_before=$(cpu_ticks)
  sleeps_before=$(sleeps)
  sleep "$seconds"
  sleeps_after=$(sleeps)
  ticks_after=$(cpu_ticks)
  read -r frames_after wakeups_after pixels_after <<< "$(counters)"
  drawn=$((frames_after - frames_before))
  wakeups=$((wakeups_after - wakeups_before))
  pixels=$((pixels_after - pixels_before))
  hz=$(getconf CLK_TCK)
  cpu=$(awk -v t=$((ticks_after - ticks_before)) -v hz="$hz" -v s="$seconds" 'BEGIN { printf "%.2f", 100 * t / hz / s }')
  per_frame=$((pixels / (drawn > 0 ? drawn : 1)))
  echo "Idle with the caret in the editor: $drawn frames in $seconds s, CPU $cpu % of a core," \
       "$wakeups wake-ups, $per_frame pixels repainted per frame, $((sleeps_after - sleeps_before)) sleeps."
}
# A blink flips the caret every 530 ms: about two frames a second, never sixty. Each blink wakes
# the loop a few times (its timer, its frame); the two questions asked of the debug server a few
# more. Sixty a second is what a loop that polls the display would show. The caret's box is a few
# hundred pixels; the window is 1280 x 800.
idle_is_quiet() {
  [ "$drawn" -ge 2 ] && [ "$drawn" -le $((4 * seconds)) ] && [ "$wakeups" -le $((8 * seconds + 20)) ] &&
    [ "$per_frame" -le 10000 ]
}
for attempt in 1 2 3; do
  measure_idle
  idle_is_quiet && break
done
[ "$drawn" -ge 2 ] || e2e_fail "the caret did not blink while the window had the focus ($drawn frames)"
[ "$drawn" -le $((4 * seconds)) ] || e2e_fail "the idle studio drew $drawn frames in $seconds s"
[ "$wakeups" -le $((8 * seconds + 20)) ] || e2e_fail "the idle studio woke $wakeups times in $seconds s"
[ "$per_frame" -le 10000 ] || e2e_fail "each idle frame repainted $per_frame pixels, not only the caret"

# Another window takes the focus: the caret holds still and nothing is drawn.
xmessage -name idle-frames-other "another window" &
other_pid=$!
other=$(xdotool search --sync --pid "$other_pid" --name "idle-frames-other" | head -1)
xdotool windowfocus --sync "$other"
sleep 0.5
# As above, late work may land in one window; a studio that draws while unfocused fails all three.
for attempt in 1 2 3; do
  drawn=$(idle_frames 3)
  echo "Idle while another window has the focus: $drawn frames in 3 s."
  [ "$drawn" -le 1 ] && break
done
[ "$drawn" -le 1 ] || e2e_fail "the studio drew $drawn frames in 3 s while it was not the active window"

e2e_stop_studio INT
echo "The idle studio drew only its caret's blink, and nothing while another window had the focus."
