#!/usr/bin/env bash
# The studio under its own Xvfb with the example open and the caret in the code editor: sitting
# idle it draws only the caret's blink (two frames a second, never one per display refresh), each
# of them repainting the caret's box and not the window, its loop sleeps between them instead of
# waking at the display's rate, and it draws nothing while another window has the focus. Prints
# the CPU the idle studio used.
set -euo pipefail
build_dir=$(cd "${1:?usage: idle_frames_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/idle-frames-e2e.XXXXXX")
studio_pid=
other_pid=
finish() {
  for pid in "$studio_pid" "$other_pid"; do
    if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  done
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$project/.tovik" "$work/home" "$work/run"
chmod 700 "$work/run"
printf '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}\n' \
  > "$project/.tovik/state.json"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"
"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!

fail() {
  echo "FAILED: $*" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}

access="$HOME/.tovik/debug-control.json"
for _ in $(seq 300); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
ask() { curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port$1"; }
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 300); do
    if ask "/hook?name=studio.state" 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
# "frames wakeups pixels": frames drawn, times the loop woke from sleep, pixels repainted.
counters() {
  local answer
  answer=$(ask "/hook?name=studio.frames")
  echo "$(echo "$answer" | sed 's/.*"frames":\([0-9]*\).*/\1/')" \
       "$(echo "$answer" | sed 's/.*"wakeups":\([0-9]*\).*/\1/')" \
       "$(echo "$answer" | sed 's/.*"repaintedPixels":\([0-9]*\).*/\1/')"
}
frames() { counters | cut -d' ' -f1; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$studio_pid/stat"; }
# How often the main thread went to sleep, as the kernel counts it.
sleeps() { awk '/^voluntary_ctxt_switches/ { print $2 }' "/proc/$studio_pid/status"; }

wait_for '"shell":true' "the studio shell to show"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in the code editor"
window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
xdotool windowfocus --sync "$window" 2>/dev/null || true
# Quick open's line jump leaves the caret blinking in the code editor.
xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_for '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"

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
[ -n "$settled" ] || fail "the studio never stopped drawing frames once it had settled"

# TOVIK_IDLE_SECONDS sets how long the idle studio is watched (the benchmark watches 10 s).
seconds=${TOVIK_IDLE_SECONDS:-4}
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
# A blink flips the caret every 530 ms: about two frames a second, never sixty.
[ "$drawn" -ge 2 ] || fail "the caret did not blink while the window had the focus ($drawn frames)"
[ "$drawn" -le $((4 * seconds)) ] || fail "the idle studio drew $drawn frames in $seconds s"
# Each blink wakes the loop a few times (its timer, its frame); the two questions asked of the
# debug server a few more. Sixty a second is what a loop that polls the display would show.
[ "$wakeups" -le $((8 * seconds + 20)) ] || fail "the idle studio woke $wakeups times in $seconds s"
# The caret's box is a few hundred pixels; the window is 1280 x 800.
[ "$per_frame" -le 10000 ] || fail "each idle frame repainted $per_frame pixels, not only the caret"


# Another window takes the focus: the caret holds still and nothing is drawn.
xmessage -name idle-frames-other "another window" &
other_pid=$!
other=$(xdotool search --sync --pid "$other_pid" --name "idle-frames-other" | head -1)
xdotool windowfocus --sync "$other"
sleep 0.5
drawn=$(idle_frames 3)
echo "Idle while another window has the focus: $drawn frames in 3 s."
[ "$drawn" -le 1 ] || fail "the studio drew $drawn frames in 3 s while it was not the active window"

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
echo "The idle studio drew only its caret's blink, and nothing while another window had the focus."
