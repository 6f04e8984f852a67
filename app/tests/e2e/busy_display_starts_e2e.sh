#!/usr/bin/env bash
# Starts on a busy display: an X server whose clients' limit a busy client reaches again and
# again (it opens connections until one is refused, holds them, closes half, and starts over), so
# that about half of the new clients are refused. STARTS studios (20 by default) are started one
# after another on it; each must open its window and show its shell. A studio that cannot get a
# connection asks again for a few seconds, and then says the X server's own reason.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "${1:-}" busy-display-starts
starts=${STARTS:-20}
# A small limit, so the busy client reaches it fast.
number="$e2e_work/xvfb.display"
: > "$number"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -maxclients 64 3> "$number" > "$e2e_work/xvfb.log" 2>&1 &
e2e_xvfb_pid=$!
e2e_wait_until 20 "Xvfb to start" grep -q '^[0-9]' "$number"
export DISPLAY=":$(head -1 "$number")"
e2e_copy_example

busy_pid=
trap 'e2e_stop_pid "$busy_pid"; e2e_cleanup' EXIT
python3 "$here/x_busy_client.py" "$(head -1 "$number")" > "$e2e_work/busy.out" 2>&1 &
busy_pid=$!
e2e_wait_until 20 "the busy client to fill the display" grep -q '^busy' "$e2e_work/busy.out"

# Each start waits for the shell through the debug control server, which needs no X connection.
for start in $(seq "$starts"); do
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "$e2e_source" && exec "$e2e_studio" --open "$e2e_project") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 90 "start $start: the debug control server" test -s "$e2e_access"
  e2e_wait_state 90 '"shell":true' "start $start: the studio shell to show"
  kill -0 "$busy_pid" || e2e_fail "the busy client ended: $(cat "$e2e_work/busy.out")"
  e2e_stop_studio
  echo "-- start $start of $starts opened its window"
done
echo "PASS"
