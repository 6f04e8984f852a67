#!/usr/bin/env bash
# The home screen's chat panel in the real studio under its own Xvfb, with its shipped interface
# and the HTTP agent at a local fake: a prompt typed into the home composer opens a home
# conversation, which the home shows in a chat panel bound to the home chat. The next message from
# the same composer goes through that panel to the agent, in the same conversation, and shows in
# the panel; no second home generation starts. Once the conversation is closed, the panel goes and
# the composer's next prompt starts a new conversation again. The panel's conversation is
# selected and copied with Control+A and Control+C.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" home-chat-panel
e2e_start_xvfb 1280x800
e2e_start_dbus
trap e2e_cleanup EXIT
e2e_start_fake_http_agent
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_SHELL_DIR
export LANG=en_US.UTF-8

state_holds() { e2e_state_texts | jq -e "$1" > /dev/null; }
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
no_panel() { ! e2e_has_keyed homeChat; }
asked_with() { grep -F "$1" "$e2e_work/fake.log" > /dev/null; }
# The product window alone, without a project; it opens on /home.
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
e2e_wait_until 30 "the window to open on /home" \
  state_holds '.route == "/home" and .surfaces["chrome/home.tovik"] == "markup"'
e2e_wait_until 15 "the home composer under the home screen" e2e_has_keyed home.composer
e2e_has_keyed homeChat && e2e_fail "the home showed a chat panel before any conversation"
home_holds '.composer.panelBound == false' || e2e_fail "a panel was bound with none on screen"

echo "-- a prompt typed into the home composer opens the conversation in the bound panel"
e2e_click_keyed chat.composer
xdotool type --delay 30 "A notes app for a bakery"
e2e_wait_until 10 "the typed text to be the home chat's draft" \
  home_holds '.composer.draft == "A notes app for a bakery"'
xdotool key Return
e2e_wait_until 15 "the prompt to start a home session" \
  home_holds '(.sessions | length) == 1 and .conversation != null'
e2e_wait_until 20 "the agent to get the prompt" asked_with "A notes app for a bakery"
e2e_wait_until 15 "the home to show the conversation's panel" e2e_has_keyed homeChat
e2e_wait_until 15 "the shown panel to bind the home chat" home_holds '.composer.panelBound == true'
e2e_wait_until 20 "the agent's answer in the home panel" e2e_found "text=Hello from the fake"
session=$(e2e_state_texts | jq -r '.agent.backends[] | select(.id == "deepseek") | .sessionId')

echo "-- the next message from the home composer goes through the panel, in the same conversation"
e2e_click_keyed chat.composer
xdotool type --delay 30 "Add a price list"
e2e_wait_until 10 "the second text to be the draft" home_holds '.composer.draft == "Add a price list"'
xdotool key Return
e2e_wait_until 20 "the panel to hand the message to the agent" asked_with "Add a price list"
e2e_wait_until 15 "the message in the home panel" e2e_found "text=Add a price list"
home_holds '(.sessions | length) == 1 and .composer.draft == ""' ||
  e2e_fail "the message started another home generation: $(e2e_hook home.chat)"
# One conversation with the agent: the prompt, its answer, the message and its answer.
deepseek_holds() { state_holds ".agent.backends[] | select(.id == \"deepseek\") | $1"; }
e2e_wait_until 20 "the agent's answer to the message" deepseek_holds \
  '.texts == ["A notes app for a bakery", "Hello from the fake", "Add a price list", "Hello from the fake"]'
deepseek_holds ".sessionId == \"$session\"" || e2e_fail "the message went to another agent session"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/home-chat-panel.png"; }

echo "-- the panel's conversation is selected and copied as in the studio's chat"
at=$(e2e_found "text=Hello from the fake") || e2e_fail "the answer is not on screen"
e2e_click ${at% *} ${at#* }
e2e_press ctrl+a ctrl+c
clipboard_holds() { [[ "$(xclip -o -selection clipboard 2> /dev/null)" == *"$1"* ]]; }
e2e_wait_until 20 "the panel's answer on the clipboard" clipboard_holds "Hello from the fake"
clipboard_holds "Add a price list" || e2e_fail "the copy lacks the message: $(xclip -o -selection clipboard)"

echo "-- with the conversation closed the panel goes and the home chat takes its composer back"
# The conversation's panel pushed the prompt card's New conversation down the home's list.
e2e_wheel_down 756 150 6
e2e_wait_until 15 "the home's New conversation" e2e_has_keyed homeNewSession
e2e_click_keyed homeNewSession
e2e_wait_until 15 "the panel to leave the home" no_panel
e2e_wait_until 10 "the home chat to be unbound" home_holds '.composer.panelBound == false'
# Unbound, the composer's prompt is the home chat's own again: it starts the next conversation.
e2e_click_keyed chat.composer
xdotool type --delay 30 "A shop for flowers"
xdotool key Return
e2e_wait_until 15 "the prompt to start a second home session" home_holds '(.sessions | length) == 2'
e2e_stop_studio INT
echo "The home chat panel passed: the conversation in the bound panel, and the composer's next message through it."
