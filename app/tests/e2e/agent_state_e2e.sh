#!/usr/bin/env bash
# One agent state on every surface: with nothing configured and the HTTP agent picked (it works on
# the account's credits, and nobody is signed in), the home's top bar says the AI is not set up,
# Generate says why nothing started and offers the set-up, and the chat keeps a sent message and
# says why, beside the dock's sign-in.
# The folder question is asked once and its answer kept, with no coding agent installed and no
# ~/.claude.json: on the HTTP agent, "Allow" once, then a restart sends without asking again.
# When the coding agent's file appears later, the kept answer is written there too, so that the
# coding agent does not ask again either; the studio never creates that file itself.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" agent-state-e2e
e2e_start_xvfb 1280x800

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

e2e_copy_example
unset DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL
export DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port" CLAUDE_BIN="$e2e_work/no-such-agent"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }

echo "-- signed out on the HTTP agent: the home's top bar and Generate tell the same"
start_product() {
  e2e_start_product
  e2e_wait_until 30 "the home's prompt" e2e_has_keyed homePrompt
}
start_product
e2e_wait_until 20 "the top bar's \"AI not set up\"" e2e_found "text=AI not set up"
e2e_found "text=All models online" > /dev/null && e2e_fail "the top bar reads \"All models online\" signed out"
e2e_click_keyed homePrompt
xdotool type --delay 30 "Build a shop"
e2e_click_keyed homeGenerate
e2e_wait_until 10 "the home's reason" e2e_has_keyed homeAgentSetup
e2e_has_keyed homeAgentSetUp || e2e_fail "the home's reason offers no set-up"
e2e_stop_studio

echo "-- signed out on the HTTP agent: Send keeps the message and says why, with the way on"
e2e_start_studio
e2e_wait_until 30 "the chat on the HTTP agent" chat_holds '.backend == "deepseek" and .billingIssue == "signedOut"'
e2e_click_keyed chat.composer
xdotool type --delay 30 "Make the title bigger"
xdotool key Return
e2e_wait_until 10 "the held message's notice" e2e_has_keyed chat.setup.notice
e2e_found "text=The AI agent works on your account's credits and nobody is signed in, so the message was not sent. Sign in, or set the agent up with your own API key. The message is still in the message box." \
  > /dev/null || e2e_fail "the notice does not say why the message was not sent"
chat_holds '.draft == "Make the title bigger" and .heldForSetup and .rows == []' ||
  e2e_fail "the message left the composer: $(e2e_state_texts | jq -c '.chat | {draft, rows, heldForSetup}')"
e2e_has_keyed chat.setup.held || e2e_fail "the notice offers no set-up"
e2e_has_keyed workspaceTrust.allow && e2e_fail "the folder was asked about though no agent can answer"
e2e_click_keyed chat.setup.held
e2e_wait_until 10 "the set-up dialog" e2e_has_keyed agentSetup.useHttp
e2e_stop_studio

echo "-- the user's own key set up"
jq -n '{mode: "direct", app_token: "sk-trust-e2e"}' > "$HOME/.tovik/deepseek.json"
chmod 600 "$HOME/.tovik/deepseek.json"
answers() { grep -c '"Hello from the fake"\|chat/completions' "$e2e_work/fake.log" 2>/dev/null || true; }

# send TEXT: the message typed in the composer and sent with Enter, as a user does.
send() {
  e2e_wait_until 30 "the HTTP agent ready" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "$1"
  xdotool key Return
}
answered() { chat_holds "any(.rows[]; .role == \"user\" and .text == \"$1\") and any(.rows[]; .role == \"agent\" and .text == \"Hello from the fake\")"; }

echo "-- first run: the folder is asked about once, and Allow sends"
e2e_start_studio
send "First message"
e2e_wait_until 20 "the folder's question" e2e_has_keyed workspaceTrust.allow
e2e_click_keyed workspaceTrust.allow
e2e_wait_until 30 "the agent's answer to the first message" answered "First message"
[ -e "$HOME/.claude.json" ] && e2e_fail "the studio created the coding agent's ~/.claude.json"
e2e_stop_studio

echo "-- after a restart the answer holds: the message goes without the question"
e2e_start_studio
send "Second message"
asked() { e2e_has_keyed workspaceTrust.allow; }
gone_or_asked() { asked || answered "Second message"; }
e2e_wait_until 30 "the answer, or the question again" gone_or_asked
asked && e2e_fail "\"Allow\" was asked again after a restart"
e2e_wait_until 30 "the agent's answer to the second message" answered "Second message"
e2e_stop_studio

echo "-- the coding agent's file appears: the kept answer is written there as well"
printf '{"projects": {}, "numStartups": 3}\n' > "$HOME/.claude.json"
e2e_start_studio
send "Third message"
e2e_wait_until 30 "the answer, or the question again" gone_or_asked
asked && e2e_fail "\"Allow\" was asked again once ~/.claude.json appeared"
e2e_wait_until 30 "the agent's answer to the third message" answered "Third message"
real=$(realpath "$e2e_project")
jq -e --arg path "$real" '.numStartups == 3 and .projects[$path].hasTrustDialogAccepted == true' "$HOME/.claude.json" \
  > /dev/null || e2e_fail "the coding agent's file does not hold the kept answer: $(cat "$HOME/.claude.json")"
e2e_stop_studio
echo "Asked once: the answer held across restarts and reached the coding agent's file once it existed."
