#!/usr/bin/env bash
# The agent road of a new user with no coding agent on the machine, in the real studio: the chat
# says so in plain words and keeps the typed message, without asking about the folder; "How to
# set up →" opens the set-up, where the HTTP agent is picked with the user's own API key (kept
# in a private file); the held message then goes by itself, the folder is asked about once,
# and the fake API answers. First the product window's home: its top bar reads "AI not set up"
# while nothing can answer, and Generate says why nothing started, offers the same set-up, and
# then starts.
# With E2E_SHOTS set to a folder, pictures of the steps go there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" agent-setup-road-e2e
e2e_start_xvfb 1280x800

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
printf '{"projects": {}}\n' > "$HOME/.claude.json"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
no_developer_text() {
  local state
  state=$(e2e_state_texts)
  ! grep -Eq 'AgentModelStatus|initialize\(\)|Call initialize' <<< "$state" ||
    e2e_fail "developer text reached the user: $(jq -c '.chat.sendError' <<< "$state")"
}

# The API is this machine's fake; no key and no mode are given: the user brings the key.
unset DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL
export DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port" CLAUDE_BIN="$e2e_work/no-such-agent"
echo "-- the home: the top bar says the AI is not set up; Generate says why and offers the set-up"
start_product() {
  e2e_start_product
  e2e_wait_until 30 "the home's prompt" e2e_has_keyed homePrompt
}
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
start_product
e2e_wait_until 20 "the top bar's \"AI not set up\"" e2e_found "text=AI not set up"
e2e_found "text=Model error" > /dev/null && e2e_fail "the top bar reads \"Model error\" with nothing set up"
e2e_click_keyed homePrompt
xdotool type --delay 30 "Build a shop"
e2e_click_keyed homeGenerate
e2e_wait_until 10 "the home's reason" e2e_has_keyed homeAgentSetup
e2e_found "text=No AI agent is set up, so nothing was generated. Set one up, then press Generate again." > /dev/null ||
  e2e_fail "the home does not say why nothing happened"
home_holds '.sessions == [] and .conversation == null' || e2e_fail "a conversation was left waiting: $(e2e_hook home.chat)"
shot 00-home-no-agent
e2e_click_keyed homeAgentSetUp
e2e_wait_until 10 "the set-up over the home" e2e_has_keyed agentSetup.useHttp
e2e_click_keyed agentSetup.key
xdotool type --delay 30 "sk-home-e2e"
e2e_click_keyed agentSetup.useHttp
e2e_wait_until 20 "the top bar to follow the HTTP agent" e2e_found "text=All models online"
e2e_click_keyed homeGenerate
e2e_wait_until 30 "the home conversation's answer" home_holds \
  '.sessions | length == 1 and .[0].prompt == "Build a shop" and .[0].lastReply == "Hello from the fake"'
e2e_has_keyed homeAgentSetup && e2e_fail "the reason stayed after a conversation opened"
e2e_stop_studio
# The chat's road starts again from nothing set up.
rm -f "$HOME/.tovik/deepseek.json"
printf 'claude\n' > "$HOME/.tovik/agent_backend"

e2e_start_studio
e2e_wait_until 30 "the chat on the coding agent that is not there" chat_holds \
  '.backend == "claude" and .modelStatus == "error"'
e2e_wait_until 10 "the set-up banner" e2e_found text="AI agent unavailable"

echo "-- a typed message is held in the composer, with no question about the folder"
e2e_click_keyed chat.composer
xdotool type --delay 30 "Make the title bigger"
xdotool key Return
e2e_wait_until 10 "the held message's notice" e2e_has_keyed chat.setup.notice
e2e_found text="No coding agent is installed on this computer, so the message was not sent. It is still in the message box." \
  > /dev/null || e2e_fail "the notice does not say what happened"
chat_holds '.draft == "Make the title bigger" and .heldForSetup and .rows == []' ||
  e2e_fail "the typed message left the composer: $(e2e_state_texts | jq -c '.chat | {draft, rows}')"
e2e_has_keyed workspaceTrust.allow && e2e_fail "the folder was asked about though no agent can work there"
no_developer_text
shot 01-chat-no-agent

echo "-- \"How to set up →\" opens the set-up; the HTTP agent takes the user's key"
e2e_click_keyed chat.setup.link
e2e_wait_until 10 "the set-up dialog" e2e_has_keyed agentSetup.useHttp
e2e_found text="Not installed on this computer. Install it by its guide, then start the studio again." > /dev/null ||
  e2e_fail "the set-up does not say the coding agent is missing"
e2e_has_keyed agentSetup.guide || e2e_fail "the set-up offers no install guide"
e2e_click_keyed agentSetup.key
xdotool type --delay 30 "sk-own-e2e"
shot 02-setup
e2e_click_keyed agentSetup.useHttp
e2e_wait_until 20 "the HTTP agent active and ready" chat_holds \
  '.backend == "deepseek" and .modelStatus == "ready" and (.heldForSetup | not)'
setup_gone() { ! e2e_has_keyed agentSetup.useHttp; }
e2e_wait_until 10 "the set-up to close" setup_gone
config="$HOME/.tovik/deepseek.json"
jq -e '.mode == "direct" and .app_token == "sk-own-e2e"' "$config" > /dev/null || e2e_fail "the key was not stored: $(cat "$config")"
[ "$(stat -c %a "$config")" = 600 ] || e2e_fail "the key's file is readable by others: $(stat -c %a "$config")"
[ "$(cat "$HOME/.tovik/agent_backend")" = deepseek ] || e2e_fail "the choice was not remembered"

echo "-- the held message goes by itself; the folder is asked about now, and the agent answers"
e2e_wait_until 20 "the folder's question, now that an agent will work there" e2e_has_keyed workspaceTrust.allow
chat_holds '.draft == ""' || e2e_fail "the held message stayed in the box: $(e2e_state_texts | jq -c .chat.draft)"
e2e_click_keyed workspaceTrust.allow
e2e_wait_until 30 "the answer of the HTTP agent" chat_holds \
  'any(.rows[]; .role == "user" and .text == "Make the title bigger") and any(.rows[]; .role == "agent" and .text == "Hello from the fake")'
grep -q '"authorization":"Bearer sk-own-e2e"' "$e2e_work/fake.log" || e2e_fail "the request did not carry the user's key"
no_developer_text
e2e_stop_studio
echo "No agent: the message stayed and the chat said why; the set-up picked the HTTP agent on the user's key, which answered."
