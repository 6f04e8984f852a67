#!/usr/bin/env bash
# The preview comes back after its guest ends. Under Xvfb, on a copy of the welcome example, the
# preview guest is killed (SIGKILL, as a crash would end it): the studio starts a new guest that
# shows the document again. Killed three more times in a row, the panel stops starting it, says
# "The preview stopped" and offers Restart, which brings the preview back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-guest-restart
e2e_start_xvfb 1280x800
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# The studio's preview guest: its child started with --preview.
guest_pid() { pgrep -P "$e2e_studio_pid" -f -- '--preview' | head -1; }
has_new_guest() { local now; now=$(guest_pid) && [ -n "$now" ] && [ "$now" != "$1" ]; }
shows_welcome() { e2e_preview_shows "Pressed 0 times"; }
kill_guest() {
  local pid
  pid=$(guest_pid) || e2e_fail "no preview guest is running"
  kill -KILL "$pid"
  killed=$pid
}

e2e_start_studio
e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
e2e_wait_until 60 "the welcome screen in the preview" shows_welcome

echo "-- a killed guest is started again and shows the document"
kill_guest
e2e_wait_until 60 "a new guest after the killed one" has_new_guest "$killed"
e2e_wait_until 60 "the welcome screen in the new guest" shows_welcome
e2e_preview_holds '.guestRestartsInARow == 1 and .guestStopped == false' ||
  e2e_fail "the restart was not counted: $(e2e_hook preview.state | jq -c '{guestRestartsInARow, guestStopped}')"

echo "-- after three restarts in a row the panel says the preview stopped and offers Restart"
for round in 2 3; do
  kill_guest
  e2e_wait_until 60 "guest number $round after the killed one" has_new_guest "$killed"
  e2e_wait_until 60 "the welcome screen in guest number $round" shows_welcome
done
kill_guest
e2e_wait_until 30 "the panel to give up on the guest" e2e_preview_holds '.guestStopped == true'
e2e_wait_until 30 "the panel's word that the preview stopped" \
  e2e_found "text=The preview stopped: its engine ended several times in a row."
no_guest() { [ -z "$(guest_pid)" ]; }
e2e_wait_until 30 "no guest to be started again" no_guest
e2e_click_keyed preview-stopped-restart
e2e_wait_until 60 "a guest started by Restart" has_new_guest ""
e2e_wait_until 60 "the welcome screen after Restart" shows_welcome
e2e_preview_holds '.guestStopped == false and .guestRestartsInARow == 0' ||
  e2e_fail "Restart did not start afresh: $(e2e_hook preview.state | jq -c '{guestRestartsInARow, guestStopped}')"
e2e_stop_studio INT
echo "PASS"
