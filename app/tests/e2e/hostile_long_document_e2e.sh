#!/usr/bin/env bash
# A cloned project whose entry document holds 40,000 rows (2.6 MB), each a text bound to an empty
# value, so that every frame of the preview gives 40,000 screen findings. Opened in the real
# studio under Xvfb: the studio keeps answering its debug server all along (each answer within a
# bound far above its normal second), the findings reach the problems list at the lines of their
# rows and show in the problems pane, and typed keys reach the code editor and are saved.
# With "slow-guest" after the build folder, the preview's guest runs a tenth of the time, as on a
# loaded machine or a checked build (which is slow already, so it runs as it is): its walk of the
# 40,000 rows for their screen facts then takes several seconds, and the findings still come.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" hostile-long-document-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
rows=40000
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",
  "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
{
  printf 'Container key: page\n  State @empty: ""\n    SingleChildScrollView\n      Column\n'
  for ((row = 0; row < rows; row++)); do
    printf '        Text $empty  // row %05d of a hostile document, one long line\n' "$row"
  done
} > "$e2e_document"
first_row=5 last_row=$((rows + 4))

# A studio that has stopped answering takes minutes; a loaded machine's slowest answer with
# 40,000 problems in it takes seconds.
e2e_ask_seconds=45
answered="$e2e_work/state.json"
# Once the findings are listed, the looks that follow ask for the state without its problems' list.
state_hook=studio.state
# ask_state: the studio state into $answered; fails the test when no answer comes in time.
ask_state() { e2e_hook "$state_hook" > "$answered" || e2e_fail "the studio stopped answering with the long document open"; }
# watch_until SECONDS WHAT JQ: asks the state until it makes the filter true; every ask must be answered.
watch_until() {
  local deadline=$((SECONDS + $1 * e2e_patience))
  while ask_state && ! jq -e "$3" "$answered" > /dev/null; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$2"
    sleep 0.2
  done
}
screen_findings='[.problems[]? | select(.origin == "screen" and .code == "empty_text")]'
# took WHAT: how long the step just ended took, and the road so far.
ms() { local now=${EPOCHREALTIME/./}; echo $((now / 1000)); }
step_began=$(ms) road_began=$(ms)
took() {
  local now
  now=$(ms)
  echo "$1: $((now - step_began)) ms (road $((now - road_began)) ms)"
  step_began=$now
}

e2e_start_studio
throttle_pid=
if [ "${2:-}" = slow-guest ] && [ "$e2e_sanitized" = 0 ]; then
  e2e_wait_until 60 "the preview's guest to start" pgrep -P "$e2e_studio_pid" -f -- --preview
  guest=$(pgrep -P "$e2e_studio_pid" -f -- --preview | head -1)
  (while kill -STOP "$guest" 2>/dev/null; do
    sleep 0.27
    kill -CONT "$guest" 2>/dev/null || break
    sleep 0.03
  done) &
  throttle_pid=$!
fi
took "the studio started"
watch_until 240 "the 40,000 screen findings in the problems list" "$screen_findings | length == $rows"
# Each finding stands at the line of its own row.
lines=$(jq -c "$screen_findings | map(.line) | unique | [length, min, max]" "$answered")
[ "$lines" = "[$rows,$first_row,$last_row]" ] || e2e_fail "the findings stand at lines $lines, not $first_row to $last_row"
took "the 40,000 findings listed"

# The problems pane shows them.
message=$(jq -r "$screen_findings | first | .message" "$answered")
state_hook="studio.state&problems=none"
e2e_wait_until 60 "the Problems button" e2e_found "text=Problems"
at=$(e2e_found "text=Problems")
e2e_click ${at% *} ${at#* }
watch_until 60 "the problems pane to open" '.problemsShown == true'
took "the problems pane opened"
e2e_wait_until 60 "a finding of the long document in the problems pane: $message" e2e_found "text=$message"
took "a finding shown in the pane"

# Typed keys reach the code editor: a line put in at the top of the document.
read -r code_x code_width < <(jq -r '.code | "\(.x) \(.width)"' "$answered")
e2e_click $((code_x + code_width / 2)) 300
e2e_press ctrl+Home
e2e_press slash slash space t y p e d Return
watch_until 60 "the typed line to reach the editor" '.caret == {"line": 2, "column": 1}'
took "the typed line reached the editor"
e2e_press ctrl+s
watch_until 60 "Control+S to save the typed line" '.dirty == false and .saveState == "saved"'
[ "$(head -1 "$e2e_document")" = "// typed" ] || e2e_fail "the saved document begins: $(head -1 "$e2e_document")"
took "the save"
ask_state
if [ -n "$throttle_pid" ]; then
  kill "$throttle_pid"
  wait "$throttle_pid" 2>/dev/null || true
  kill -CONT "$guest" 2>/dev/null || true
fi
e2e_stop_studio INT
echo "The 40,000-row document's findings were listed and shown, and typing reached it, while the studio kept answering."
