#!/usr/bin/env bash
# A preview guest that ends at its start, before it connects, is noticed as one that ends later
# is: once the preview shows, a watcher kills every guest the studio starts the moment it appears,
# long before it could connect. The studio starts the guest again a few times, then the panel says
# the preview stopped and offers Restart; with the watcher gone, Restart brings the preview back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-guest-dies-at-start
e2e_start_xvfb 1280x800
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
shows_welcome() { e2e_preview_shows "Pressed 0 times"; }
watcher_pid=
trap '[ -z "$watcher_pid" ] || e2e_stop_pid "$watcher_pid"; e2e_cleanup' EXIT

e2e_start_studio
e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_until 60 "the welcome screen in the preview" shows_welcome

echo "-- every new guest ends at its start: the panel says the preview stopped and offers Restart"
( while :; do pkill -KILL -P "$e2e_studio_pid" -f -- '--preview' 2> /dev/null || true; done ) &
watcher_pid=$!
e2e_wait_until 90 "the panel to give up on guests that end at their start" e2e_preview_holds '.guestStopped == true'
e2e_wait_until 30 "the panel's word that the preview stopped" \
  e2e_found "text=The preview stopped: its engine ended several times in a row."

echo "-- with the guests left alone, Restart brings the preview back"
e2e_stop_pid "$watcher_pid"
watcher_pid=
e2e_click_keyed preview-stopped-restart
e2e_wait_until 60 "the welcome screen after Restart" shows_welcome
e2e_preview_holds '.guestStopped == false' ||
  e2e_fail "Restart did not start afresh: $(e2e_hook preview.state | jq -c '{guestRestartsInARow, guestStopped}')"
e2e_stop_studio INT
echo "A guest that ends at its start is noticed, and Restart works."
