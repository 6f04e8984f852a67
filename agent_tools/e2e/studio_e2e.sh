#!/usr/bin/env bash
# The studio's tool server as an outside agent meets it: the real studio under its own Xvfb on a
# copy of the welcome example with a fresh HOME. The protocol client finds the port and token in
# $HOME/.tovik_mcp/instances.json, lists the tools, reads main.tovik right after text was typed
# into it through the debug server (the editor's text, not the disk's), and adds a picture
# attached under .tovik/attachments to data/images. The entry is gone once the studio quits.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
# The system picks the tool server's port, so that runs side by side never meet.
export TOVIK_MCP_PORT=0
mkdir -p "$e2e_project/.tovik/attachments"
node "$here/write_png.mjs" "$e2e_project/.tovik/attachments/pic.png" 48 32

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"

echo "-- open main.tovik with the caret on the badge's letter"
main_open='"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_click_file_row main.tovik "$main_open"
# Line 28 is `Text "T"`: the client's typing makes it "Tmcp".
e2e_quick_open_line 28
e2e_press End Left

echo "-- the protocol client on the running studio"
TOVIK_E2E_PROJECT="$e2e_project" TOVIK_E2E_TYPE=mcp TOVIK_E2E_TYPED='Text "Tmcp"' TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" \
  node --test "$here/studio.test.mjs" || e2e_fail "the protocol client's checks on the studio failed"

echo "-- quit: the entry goes"
studio_pid=$e2e_studio_pid
e2e_stop_studio INT
jq -e --argjson pid "$studio_pid" 'all(.[]; .pid != $pid)' "$registry" > /dev/null ||
  e2e_fail "the studio's entry outlived it"
echo "agent tools studio e2e: passed"
