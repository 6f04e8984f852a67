#!/usr/bin/env bash
# Strangers on loopback against the preview guest's bridge, in the real studio under Xvfb: a
# local process reads each new guest's bridge port from its command line and crowds it from the
# guest's start with connections that send junk, a guessed token or half a frame, or hold still.
# The preview is restarted six times under that crowd (the strangers get in before the guest in
# some of them): each time the new guest reaches the
# studio and the preview shows the document, and no stranger gets a byte from the studio (no
# document data, no command).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-bridge-strangers-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",
  "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
round_text() { printf 'Round %s under strangers' "$1"; }
show_round() { printf 'Container key: page\n  Center\n    Text key: round "%s"\n' "$(round_text "$1")" > "$e2e_document"; }
show_round 0

# The studio's own guests: its children started with a bridge port.
guests() {
  local pid
  for pid in $(pgrep -P "$e2e_studio_pid" 2>/dev/null); do
    tr '\0' ' ' < "/proc/$pid/cmdline" 2>/dev/null | grep -q -- '--bridge-port=' && echo "$pid"
  done
  return 0
}
gone() { ! kill -0 "$1" 2>/dev/null; }

e2e_start_studio
e2e_wait_until 60 "the preview to show the document" e2e_preview_shows "$(round_text 0)"
stop="$e2e_work/strangers.stop" report="$e2e_work/strangers.json"
python3 "$(dirname "$0")/bridge_strangers.py" "$e2e_studio_pid" "$stop" "$report" &
strangers_pid=$!
trap 'touch "$stop"; e2e_stop_pid "$strangers_pid"; e2e_cleanup' EXIT

rounds=6
for round in $(seq $rounds); do
  old=$(guests)
  [ -n "$old" ] || e2e_fail "round $round: no guest runs"
  show_round "$round"
  e2e_hook "preview.action&action=preview:restart" > /dev/null || e2e_fail "round $round: the restart was refused"
  for pid in $old; do e2e_wait_until 60 "round $round: the old guest $pid to end" gone "$pid"; done
  e2e_wait_until 90 "round $round: the new guest to show the document under the strangers" \
    e2e_preview_shows "$(round_text "$round")"
done

touch "$stop"
e2e_wait_until 30 "the strangers' report" test -s "$report"
wait "$strangers_pid" || true
echo "strangers: $(cat "$report")"
# A guest quicker than the strangers leaves them a port already closed; they must have been in
# before the guest at least once.
crowded=$(jq '[.ports[] | select(. > 0)] | length' "$report")
[ "$crowded" -ge 1 ] || e2e_fail "the strangers reached none of the $rounds new guests' ports: $(cat "$report")"
[ "$(jq .received "$report")" = 0 ] || e2e_fail "the studio sent strangers data: $(cat "$report")"
e2e_stop_studio INT
echo "Every new guest reached the studio under the strangers, who got nothing."
