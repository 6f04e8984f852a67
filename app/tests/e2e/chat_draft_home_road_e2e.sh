#!/usr/bin/env bash
# A message typed in the studio's chat with no agent set up stays in the message box on the road
# home and back: Enter holds it ("still in the message box"), the top bar's back leads home, the
# HTTP agent is set up there on the user's own key and Generate starts a home conversation, and
# the sidebar's Studio shows the same text in the studio's message box, which then
# sends to the agent that is set up now.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" chat-draft-home-road
e2e_start_xvfb 1280x800
e2e_start_dbus
trap e2e_cleanup EXIT
e2e_start_fake_http_agent
# Nothing is set up: the coding agent is picked and missing, and the user brings the API key.
unset DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL LANGUAGE LC_ALL LC_MESSAGES TOVIK_SHELL_DIR
export LANG=en_US.UTF-8
e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
printf '{"projects": {}}\n' > "$HOME/.claude.json"
state_holds() { e2e_state_texts | jq -e "$1" > /dev/null; }
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
draft="Make the title bigger"

e2e_start_studio
e2e_wait_until 30 "the chat on the coding agent that is not there" chat_holds \
  '.backend == "claude" and .modelStatus == "error"'

echo "-- a message typed with no agent is held in the studio's message box"
e2e_click_keyed chat.composer
xdotool type --delay 30 "$draft"
xdotool key Return
e2e_wait_until 10 "the held message's notice" e2e_has_keyed chat.setup.notice
chat_holds ".draft == \"$draft\" and .heldForSetup" || e2e_fail "the message was not held: $(e2e_state_texts | jq -c .chat)"

echo "-- home: the HTTP agent set up there, and Generate starts a conversation"
e2e_click_keyed topbar-back
e2e_wait_until 30 "the way back to /home" state_holds '.route == "/home"'
e2e_click_keyed homePrompt
xdotool type --delay 30 "Build a shop"
e2e_click_keyed homeGenerate
e2e_click_keyed homeAgentSetUp
e2e_click_keyed agentSetup.key
xdotool type --delay 30 "sk-home-road"
e2e_click_keyed agentSetup.useHttp
e2e_wait_until 20 "the HTTP agent active" state_holds '.agent.active == "deepseek"'
e2e_click_keyed homeGenerate
e2e_wait_until 30 "the home conversation" home_holds '.sessions | length == 1 and .[0].prompt == "Build a shop"'

echo "-- back in the studio, the message box still holds the message"
e2e_click_keyed linkStudio
e2e_wait_state 60 '"shell":true' "the studio shell to show the project"
e2e_wait_until 15 "the studio's composer" e2e_has_keyed chat.composer
chat_holds ".draft == \"$draft\"" || e2e_fail "the message box lost the message: $(e2e_state_texts | jq -c '.chat | {draft, heldForSetup}')"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/draft-kept.png"; }
if e2e_has_keyed chat.setup.notice; then
  e2e_fail "the notice about an agent not set up stays, though the HTTP agent is set up"
fi

echo "-- Enter sends it to the HTTP agent set up at home"
e2e_click_keyed chat.composer
xdotool key Return
e2e_wait_until 20 "the folder's question, now that an agent will work there" e2e_has_keyed workspaceTrust.allow
e2e_click_keyed workspaceTrust.allow
e2e_wait_until 30 "the kept message to reach the agent" chat_holds \
  "any(.rows[]; .role == \"user\" and .text == \"$draft\") and .draft == \"\""
e2e_stop_studio INT
echo "The studio's held message outlived the road home, the set-up and Generate there, and the way back to the studio."
