#!/usr/bin/env bash
# The Properties tab through project switches and a file the editor refuses, as a user and an agent
# meet them: two projects, each with a document of binary bytes. Round after round (ROUNDS, 50 by
# default) the studio goes back home and opens the other project, the Properties tab shows the
# running app's element properties with their saved data loading, and an outside agent's tovik_open_tab asks
# for the binary document at once. The tool passes on the editor's refusal ("not a text file")
# instead of reporting it opened, the active editor stays as it was, the person sees the editor's
# notice, and the studio never ends.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "${1:-}" properties-tab-project-switch
rounds=${ROUNDS:-50}
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0

make_project() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "editorMode": "design"}'
  mv "$e2e_project" "$e2e_work/$1"
  printf 'Column\n\0\1\2 binary\n' > "$e2e_work/$1/tovik/blob.tovik"
  git -C "$e2e_work/$1" init -q
}
make_project first
make_project second
registry="$HOME/.tovik_mcp/instances.json"
agent_call() { python3 "$here/mcp_call.py" "$registry" "$e2e_studio_pid" "$@"; }
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
guest_runs() { e2e_hook preview.state | jq -e '.guest != null' > /dev/null; }
tap_found() {
  local at
  e2e_wait_until 30 "$1 on screen" e2e_found "$1"
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

# The second project is opened once, so the home screen lists both as recent.
e2e_project="$e2e_work/second"
e2e_start_studio
e2e_stop_studio
e2e_project="$e2e_work/first"
e2e_start_studio

for round in $(seq "$rounds"); do
  project="$e2e_work/first"
  [ $((round % 2)) -eq 0 ] || project="$e2e_work/second"
  echo "-- round $round: $(basename "$project")"
  e2e_click_keyed topbar-back
  e2e_wait_until 30 "the way back to /home" state_holds '.route == "/home"'
  e2e_click_keyed "homeRecent-$project"
  e2e_wait_state 60 '"shell":true' "the studio shell to show $(basename "$project")"
  e2e_wait_until 30 "the studio's tool server in the registry" \
    jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
  answer=$(agent_call tovik_open_tab '{"path": "tovik/main.tovik"}') || e2e_fail "main.tovik did not open: $answer"
  grep -q '✓ Opened' <<< "$answer" || e2e_fail "main.tovik was not reported opened: $answer"
  e2e_wait_until 60 "the running app in the preview" guest_runs
  tap_found "text=Properties"
  e2e_wait_state 15 '"rightTab":"properties"' "the Properties tab to show"
  before=$(e2e_state | jq -c .activeFile)
  code=0
  answer=$(agent_call tovik_open_tab '{"path": "tovik/blob.tovik"}') || code=$?
  [ "$code" -eq 1 ] || e2e_fail "tovik_open_tab did not answer an error for the refused file ($code): $answer"
  grep -q 'not a text file' <<< "$answer" || e2e_fail "the tool did not pass on the editor's refusal: $answer"
  [[ "$answer" != *"✓ Opened"* ]] || e2e_fail "the tool reported the refused file opened: $answer"
  [ "$(e2e_state | jq -c .activeFile)" = "$before" ] || e2e_fail "the active editor changed to the refused file"
  # The person is told too; they close the notice.
  e2e_wait_state 15 '"dialog":"File not opened"' "the editor's notice of the refused file"
  e2e_key escape
  e2e_wait_state 15 '"dialog":null' "Escape to close the notice"
  kill -0 "$e2e_studio_pid" 2>/dev/null || e2e_fail "the studio ended in round $round"
done
e2e_stop_studio
echo "PASS"
