#!/usr/bin/env bash
# Measures what a user sees: a real key press in the studio window (X server, SDL, the code
# editor, the render debounce, the preview process) until the running app shows the typed letter.
# Under its own Xvfb, on a copy of the welcome example; the badge's `Text "T"` gets one letter
# per round. Prints each round and the median and 95th percentile in milliseconds. The figure
# includes one poll of the debug server (a few milliseconds), so it is an upper bound.
#
# usage: scripts/key_to_preview_in_window.sh <build dir> [rounds]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
rounds=${2:-20}
e2e_init "${1:-}" key-to-preview
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
e2e_start_studio

for _ in 1 2 3 4 5; do
  e2e_click "$(e2e_files_row_x)" 150
  e2e_poll 3 e2e_state_matches '"activeFile":"[^"]*/tovik/main\.tovik"' && break
done
e2e_wait_preview 60 'any(.nodes[]?; .text == "Pressed 0 times")' "the welcome screen in the preview"
# Line 28 is `Text "T"`: the caret goes before its closing quote.
e2e_quick_open_line 28
e2e_press End Left

port=$(jq -r .port "$e2e_access")
token=$(jq -r .token "$e2e_access")
preview_holds() {
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=preview.state" |
    grep -q "\"text\":\"$1\""
}
now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

shown=T
figures=()
for round in $(seq "$rounds"); do
  shown="${shown}x"
  start=$(now_ms)
  xdotool key --window "$e2e_window" x
  deadline=$((start + 10000))
  until preview_holds "$shown"; do
    [ "$(now_ms)" -lt "$deadline" ] || e2e_fail "round $round: the preview did not show \"$shown\""
  done
  figure=$(( $(now_ms) - start ))
  figures+=("$figure")
  echo "round $round: $figure ms"
  # Let the debounce and the autosave settle, so each round starts from a still studio.
  sleep 1.5
done

sorted=$(printf '%s\n' "${figures[@]}" | sort -n)
count=${#figures[@]}
median=$(echo "$sorted" | sed -n "$(( (count + 1) / 2 ))p")
p95=$(echo "$sorted" | sed -n "$(( (count * 95 + 99) / 100 ))p")
echo "key press to preview through the window: median $median ms, p95 $p95 ms over $count rounds"
e2e_stop_studio
