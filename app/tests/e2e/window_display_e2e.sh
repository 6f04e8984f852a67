#!/usr/bin/env bash
# A window opens on the display the studio was started on, or the studio says why and ends: with
# no video driver named, its window is on the X server of DISPLAY (what xdotool there sees); a
# video driver that shows no window there (the offscreen one) and a display that is not there
# end the studio at once with a message naming the display.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" window-display-e2e
e2e_start_xvfb 1280x800
e2e_copy_example

# ends_naming WHY PATTERN: the studio just started ends with a failure and a message matching it.
ends_naming() {
  local code=0
  # Its own poll: the shared wait takes a studio that ends while it waits for a failure.
  for _ in $(seq 600); do
    kill -0 "$e2e_studio_pid" 2> /dev/null || break
    sleep 0.1
  done
  ! kill -0 "$e2e_studio_pid" 2> /dev/null || e2e_fail "the studio still runs 60 s after its start when $1"
  wait "$e2e_studio_pid" || code=$?
  e2e_studio_pid=
  [ "$code" -eq 1 ] || e2e_fail "the studio ended with $code, not 1, when $1"
  grep -Eq -- "$2" "$e2e_log" || e2e_fail "the studio's message when $1 does not name the display: $(cat "$e2e_log")"
}
start_bare() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  (cd "$e2e_source" && exec "$e2e_studio" --open "$e2e_project") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
}

echo "-- no driver named: the window is on DISPLAY's X server"
unset SDL_VIDEODRIVER
e2e_start_studio
xdotool search --onlyvisible --pid "$e2e_studio_pid" --name TOVIK > /dev/null ||
  e2e_fail "no mapped studio window on $DISPLAY"
e2e_stop_studio

echo "-- a driver that shows nothing on the display: the studio says so and ends"
SDL_VIDEODRIVER=offscreen start_bare
ends_naming "the video layer shows no window" "no window could be opened on the display \"$DISPLAY\".*offscreen"

echo "-- a display that is not there: the studio says which and ends"
DISPLAY=:$((${DISPLAY#:} + 500)) start_bare
ends_naming "the display is not there" "no window could be opened on the display \":$((${DISPLAY#:} + 500))\""
echo "The window opened on the start display; elsewhere the studio named the display and ended."
