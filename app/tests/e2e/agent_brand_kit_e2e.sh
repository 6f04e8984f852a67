#!/usr/bin/env bash
# A brand kit an agent creates through the real studio's tool server shows at once on the brand
# kits screen the person has open, under its own Xvfb with a fresh HOME whose kit library starts
# empty: the screen shows its empty message, tovik_create_brand_kit answers the new kit's id, and
# the kit's card with its name comes up on the same screen without leaving it.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "${1:-}" agent-brand-kit
e2e_start_xvfb 1280x800
e2e_start_dbus
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's tool server in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
agent_call() { python3 "$here/mcp_call.py" "$registry" "$e2e_studio_pid" "$@"; }

e2e_wait_until 30 "the sidebar's brand kits" e2e_has_keyed navBrandKits
e2e_click_keyed navBrandKits
e2e_wait_until 20 "the empty library's message" e2e_has_keyed brandKitsEmpty

created=$(agent_call tovik_create_brand_kit '{"name": "Agent Teal"}') || e2e_fail "the kit was not created: $created"
id=$(grep -o 'bk_[0-9a-z]*' <<< "$created" | head -1 || true)
[ -n "$id" ] || e2e_fail "the answer names no kit: $created"
e2e_wait_until 20 "the agent's kit on the open screen" e2e_has_keyed "brandKitName-$id"
e2e_found "text=Agent Teal" > /dev/null || e2e_fail "the kit's card does not show its name"
e2e_hook studio.state | jq -e '.route == "/brand-kits"' > /dev/null || e2e_fail "the screen was left"
e2e_stop_studio INT
echo "agent brand kit e2e: passed"
