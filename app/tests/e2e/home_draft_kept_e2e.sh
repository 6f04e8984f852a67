#!/usr/bin/env bash
# What is typed on the home screen outlives the screen: a prompt in the home's prompt box and a
# draft in the home chat's composer under it, then the back end switched from the composer's
# picker and a recent project opened in the studio; back on the home screen both boxes still hold
# their text, and Generate starts the home session with the prompt as it was typed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" home-draft-kept
e2e_start_xvfb 1280x800
e2e_start_dbus
trap e2e_cleanup EXIT
e2e_start_fake_http_agent
e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
jq -n --arg p "$e2e_project" --argjson now "$(($(date +%s) * 1000))" \
  '{version: 1, projects: [{path: $p, openedAt: $now}]}' > "$HOME/.tovik/projects.json"
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_SHELL_DIR
export LANG=en_US.UTF-8

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
prompt="A notes app for a bakery"
draft="Which colours suit it"

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
e2e_wait_until 30 "the window to open on /home" state_holds '.route == "/home"'
e2e_wait_until 15 "the home composer" e2e_has_keyed home.composer

echo "-- a prompt typed into the home's prompt box and a draft into the composer under it"
e2e_click_keyed homePrompt
xdotool type --delay 30 "$prompt"
e2e_click_keyed chat.composer
xdotool type --delay 30 "$draft"
e2e_wait_until 10 "the typed draft to be the home chat's" home_holds ".composer.draft == \"$draft\""

echo "-- the back end switched from the home composer's picker"
e2e_click_keyed chat.backend
e2e_wait_until 15 "the back-end menu" e2e_has_keyed chat.backend.option.deepseek
e2e_click_keyed chat.backend.option.deepseek
e2e_wait_until 15 "the agent to switch to the HTTP agent" state_holds '.agent.active == "deepseek"'

echo "-- the recent project opened in the studio, then back to the home screen"
e2e_click_keyed "homeRecent-$e2e_project"
e2e_wait_state 60 '"shell":true' "the studio shell to show the project"
e2e_click_keyed topbar-back
e2e_wait_until 30 "the way back to /home" state_holds '.route == "/home"'
e2e_wait_until 15 "the home composer again" e2e_has_keyed home.composer
home_holds ".composer.draft == \"$draft\"" || e2e_fail "the composer's draft is gone: $(e2e_hook home.chat)"
home_holds '.sessions == []' || e2e_fail "a home session started before Generate: $(e2e_hook home.chat)"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/home-draft-kept.png"; }

echo "-- Generate sends what the prompt box holds: the prompt typed before the studio"
# Generate is offered only while the box holds text.
e2e_click_keyed homeGenerate
e2e_wait_until 15 "Generate to start a home session" home_holds '(.sessions | length) == 1'
home_holds ".sessions[0].prompt == \"$prompt\"" ||
  e2e_fail "the home session did not start with the typed prompt: $(e2e_hook home.chat)"
e2e_stop_studio INT
echo "The home's prompt and composer draft outlived the back-end switch, the studio and the way back home."
