#!/usr/bin/env bash
# The live tools as an outside agent meets them: the real studio under its own Xvfb on a copy of
# the welcome example with the guest preview running; the protocol client finds the tool server
# in $HOME/.tovik_mcp/instances.json and looks up the vocabulary, analyses and diagnoses the
# project, captures the preview and the window (pictures decoded and read by pixels), changes the
# preview's state, records and translations, highlights an element, steers the code editor and
# the preview's device, and checks what shows in studio.state and the preview.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-live-tools
probe=${2:?usage: live_tools_e2e.sh BUILD_DIR PNG_PROBE}
e2e_start_xvfb 1280x800
e2e_start_dbus
# A preview wide and tall enough for a phone at its own size beside the code.
e2e_copy_example '{"expandedPaths": ["", "tovik"], "editorMode": "dev",
  "paneSizes": {"dev": {"preview": {"fraction": 5}, "right": {"fraction": 4}}}}'
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"

echo "-- open main.tovik so the guest preview runs it"
main_open='"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_click_file_row main.tovik "$main_open"
e2e_wait_preview 60 'any(.nodes[]?; .text == "Pressed 0 times")' "the welcome screen in the guest preview"

echo "-- the protocol client on the running studio"
TOVIK_E2E_PROJECT="$e2e_project" TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_PNG_PROBE="$probe" \
  TOVIK_E2E_WORK="$e2e_work" node --test --test-concurrency=1 "$here/live_tools.test.mjs" ||
  e2e_fail "the live tools' checks on the studio failed"
e2e_stop_studio INT
echo "agent live tools e2e: passed"
