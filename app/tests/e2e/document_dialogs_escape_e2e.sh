#!/usr/bin/env bash
# Escape closes the dialogs the shipped interface documents draw, in the real studio, each opened
# by a click on its visible control: in the product window (signed in at a loopback stand-in of
# the platform) "Add Brand Kit" over the brand kits, opened while the kits' search field holds
# the keyboard, which it holds again after Escape; "Create workspace" in the settings; in the
# studio window the update channel's question, which Escape answers as "Keep" does, the channel
# unchanged. Each once took no Escape.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" document-dialogs-escape-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
shown() { e2e_has_keyed "$1"; }
gone() { ! e2e_has_keyed "$1"; }
signed_in() { e2e_hook platform.account | grep -q '"status":"signed_in"'; }
focus_of() { e2e_state | jq -r '.focus'; }

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
jq -n --arg accounts "$accounts" '{platformAccounts: $accounts}' > "$prefs"
team='{"orgId": "o-1", "slug": "studio-team", "name": "Studio team", "ownerUserId": "u-7"}'
jq -n --argjson team "$team" '{routes: {
  "/auth/me": [{body: ({id: "u-7", email: "me@example.com", status: "active"} | tojson)}],
  "/api/v1/organizations": [{body: ([$team] | tojson)}],
  "/api/v1/organizations/o-1/members": [{body: ([{userId: "u-7", email: "me@example.com", role: "owner"}] | tojson)}],
  "/api/v1/organizations/o-1/invitations": [{body: "[]"}],
  "/api/v1/invitations": [{body: "[]"}],
  "/api/v1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-1/projects": [{body: "[]"}]}}' > "$e2e_work/script.json"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" 2>&1 &
server_pid=$!
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")"
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
export CLAUDE_BIN="$e2e_work/no-such-agent"

echo "-- the product window"
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.route == "/home"' "the window to open on /home"
e2e_wait_until 30 "the stored account to be restored" signed_in

echo "-- Add Brand Kit, opened while the search field holds the keyboard"
e2e_wait_until 15 "the sidebar's brand kits" shown navBrandKits
e2e_click_keyed navBrandKits
wait_holds 15 '.route == "/brand-kits"' "the sidebar to show the brand kits"
e2e_wait_until 15 "the kits' search field" shown brandKitsSearch
e2e_click_keyed brandKitsSearch
e2e_wait_until 10 "the search field to take text" e2e_ask "/type?text=a"
before=$(focus_of)
[ "$before" != "-" ] || e2e_fail "nothing holds the keyboard after typing into the search field"
e2e_click_keyed brandKitsAdd
e2e_wait_until 10 "the add dialog" shown brandKitsAddDialog
e2e_press Escape
e2e_wait_until 10 "Escape to close the add dialog" gone brandKitsAddDialog
focus_back() { [ "$(focus_of)" = "$before" ]; }
e2e_wait_until 10 "the keyboard to go back to the search field (it was \"$before\", now \"$(focus_of)\")" focus_back
e2e_wait_until 10 "the search field to take text again" e2e_ask "/type?text=b"
echo "-- the add dialog takes Escape even when the keyboard was nowhere"
e2e_click_keyed brandKitsAdd
e2e_wait_until 10 "the add dialog" shown brandKitsAddDialog
e2e_click_keyed brandKitsAddDialog
e2e_press Escape
e2e_wait_until 10 "Escape to close the add dialog after a click on it" gone brandKitsAddDialog

echo "-- Create workspace in the settings"
e2e_click_keyed navSettings
wait_holds 15 '.route | startswith("/settings")' "the sidebar to show the settings"
e2e_wait_until 15 "the settings' workspaces tab" shown settingsTab-workspaces
e2e_click_keyed settingsTab-workspaces
e2e_wait_until 15 "the workspaces' Create workspace" shown settingsWorkspacesCreate
e2e_click_keyed settingsWorkspacesCreate
e2e_wait_until 10 "the Create workspace dialog" shown createWorkspaceDialog
e2e_press Escape
e2e_wait_until 10 "Escape to close the Create workspace dialog" gone createWorkspaceDialog
e2e_stop_studio INT

echo "-- the studio window: the update channel's question"
e2e_copy_example
e2e_start_studio
e2e_wait_until 15 "the header's channel button" shown topbar-channel
e2e_click_keyed topbar-channel
e2e_wait_until 10 "the channel's question" shown topbarChannelAsk
e2e_press Escape
e2e_wait_until 10 "Escape to close the channel's question" gone topbarChannelAsk
shown topbar-channel || e2e_fail "the channel button is not back after Escape"
[ ! -e "$HOME/.tovik/update-channel" ] || e2e_fail "Escape changed the channel: $(cat "$HOME/.tovik/update-channel")"
e2e_stop_studio
echo "Escape closed Add Brand Kit (the keyboard back in the search field), Create workspace and the channel's question."
