#!/usr/bin/env bash
# The chat pane in the real studio, with the HTTP agent's API at a local fake. The coding agent
# chosen last time has no program, so the composer's back-end picker switches to the HTTP agent
# and remembers it. Then, by real clicks and typing: a message and its streamed answer; a tool
# call's row ending "success"; a question card answered by a click; a consent card declined by a
# click; a new chat and the way back through the history list; "/clear"; "chat.send" by the hook;
# a message typed while the agent works waits in the queue until the turn ends. The project's
# folder is not yet trusted: the first message asks, "Not now" holds it, "Allow" lets it go. At
# last, with the HTTP agent behind the maker's proxy and nobody signed in, the credits notice
# stands over a blocked composer.
# With E2E_SHOTS set to a folder, a picture of each step goes there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-pane-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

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
# The coding agent's configuration exists but trusts no folder yet.
printf '{"projects": {}}\n' > "$HOME/.claude.json"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
# A real click in the composer, the text typed by the X server, and Return.
say() {
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "$1"
  xdotool key Return
}
# A wheel turn up over the messages until the keyed view shows below the session bar (a tall card
# in the narrow pane starts above it; "studio.keys" gives a view scrolled out of sight no size).
shown_below_bar() {
  local at
  if at=$(e2e_keyed "$1") && [ "${at#* }" -ge 150 ]; then return 0; fi
  xdotool mousemove --window "$e2e_window" 97 300 click 4
  return 1
}
# Wheel turns down over the messages until the keyed view shows, then a few more to the foot.
shown_after_wheel_down() {
  if e2e_has_keyed "$1"; then
    e2e_wheel_down 97 300 5
    return 0
  fi
  e2e_wheel_down 97 300 3
  return 1
}
agent_said() { chat_holds "any(.rows[]; .role == \"agent\" and .text == \"$1\" and .state == \"done\")"; }

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 30 "the chat to show the coding agent chosen last time" chat_holds \
  '.backend == "claude" and .backendIds == ["claude", "deepseek"]'
e2e_found text="Not built yet" > /dev/null && e2e_fail "the chat pane is still a placeholder"
shot 01-start

echo "-- the back-end picker switches to the HTTP agent and remembers it"
e2e_wait_until 10 "the back-end picker on screen" e2e_has_keyed chat.backend
e2e_click_keyed chat.backend
e2e_wait_until 10 "the picker's menu" e2e_has_keyed chat.backend.option.deepseek
shot 02-picker
e2e_click_keyed chat.backend.option.deepseek
e2e_wait_until 20 "the HTTP agent to be active and ready" chat_holds \
  '.backend == "deepseek" and .modelStatus == "ready" and .sendState == "send"'
[ "$(cat "$HOME/.tovik/agent_backend")" = deepseek ] || e2e_fail "the choice was not written to ~/.tovik/agent_backend"

echo "-- the first message asks whether the agent may work in the folder; Not now holds it"
say "Make the title bigger"
e2e_wait_until 20 "the workspace trust question" e2e_has_keyed workspaceTrust.allow
e2e_found text="Let the agent work in this folder?" > /dev/null || e2e_fail "the trust question has no title"
shot 02b-trust-question
e2e_click_keyed workspaceTrust.notNow
e2e_wait_until 10 "the held message's notice" chat_holds '.trustRefused'
e2e_wait_until 10 "the notice on screen" e2e_has_keyed chat.trust.held
shot 02c-trust-held
chat_holds '.rows == [] and .draft == ""' || e2e_fail "a held message reached the chat"
grep -qs 'Make the title bigger' "$e2e_work/fake.log" && e2e_fail "a held message reached the agent"
echo "-- sent again, Allow lets it go and the folder stays trusted"
say "Make the title bigger"
e2e_wait_until 20 "the trust question again" e2e_has_keyed workspaceTrust.allow
e2e_click_keyed workspaceTrust.allow
trust_recorded() {
  jq -e --arg path "$e2e_project" \
    '.projects | to_entries | any((.key == $path or .key == ($path + "/")) and .value.hasTrustDialogAccepted)' \
    "$HOME/.claude.json" > /dev/null
}
e2e_wait_until 10 "Allow to record the trust in ~/.claude.json" trust_recorded

echo "-- the allowed message and its streamed answer"
e2e_wait_until 30 "the question and the answer in the chat" chat_holds \
  'any(.rows[]; .role == "user" and .text == "Make the title bigger") and any(.rows[]; .role == "agent" and .text == "Hello from the fake")'
e2e_wait_until 10 "the answer on screen" e2e_found text="Hello from the fake"
shot 03-answer

echo "-- a tool call's row ends in success and hides once the answer follows"
say "List the files"
e2e_wait_until 30 "the tool row and the answer after it" chat_holds \
  'any(.rows[].blocks[]; .kind == "tools" and .tools[0].toolName == "tovik_list_files" and .tools[0].status == "success"
        and .tools[0].actKey == "chatActList" and .hidden) and any(.rows[]; .text == "I listed the screens.")'
shot 04-tool

echo "-- a question card answered by a click"
say "Please ask me about the colour"
e2e_wait_until 30 "the question card" chat_holds \
  'any(.rows[]; .clarify.total == 1 and .clarify.questions[0].title == "Which colour?")'
e2e_wait_until 10 "the card's option scrolled into view" shown_below_bar chat.clarify.0.option.1
shot 05-question
e2e_click_keyed chat.clarify.0.option.1
e2e_wait_until 30 "the answer to reach the agent and its reply" agent_said "Blue it is."
chat_holds 'any(.rows[]; .clarify.total == 1 and .clarify.answered != "")' || e2e_fail "the card was not answered"
e2e_found text="✓ Answered" > /dev/null || e2e_fail "the answered card is not locked on screen"

echo "-- a consent card declined by a click"
say "Clone the demo"
e2e_wait_until 30 "the consent card" chat_holds 'any(.rows[]; .consent.act == "clone" and .consent.decision == "")'
# The question step left the list scrolled up: back to the newest message, whose foot is the card's buttons.
e2e_wait_until 30 "the card's buttons on screen" shown_after_wheel_down chat.consent.decline
e2e_found text="Clone the repository?" > /dev/null || e2e_fail "the consent card does not ask in the studio's English"
shot 06-consent
e2e_click_keyed chat.consent.decline
e2e_wait_until 20 "the card to be declined" chat_holds 'any(.rows[]; .consent.act == "clone" and .consent.decision == "declined")'
e2e_wait_until 20 "the refusal to reach the agent" chat_holds 'any(.rows[]; .role == "system")'
[ -z "$(find "$HOME" -type d -name demo)" ] || e2e_fail "a declined clone made its folder"

echo "-- a new chat, and back through the history list"
first=$(e2e_state_texts | jq -r '.chat.activeSessionId')
e2e_wait_until 15 "the new chat button" e2e_has_keyed chat.session.new
e2e_click_keyed chat.session.new
e2e_wait_until 20 "an empty new chat" chat_holds ".rows == [] and .activeSessionId != \"$first\""
e2e_wait_until 15 "the history button" e2e_has_keyed chat.sessions.toggle
e2e_click_keyed chat.sessions.toggle
e2e_wait_until 10 "the earlier chat in the history" e2e_has_keyed "chat.session.$first"
shot 07-history
e2e_click_keyed "chat.session.$first"
e2e_wait_until 20 "the earlier chat back" chat_holds \
  ".activeSessionId == \"$first\" and .historyOpen == false and any(.rows[]; .text == \"Hello from the fake\")"

echo "-- /clear starts a new chat; chat.send sends through the hook"
say "/clear"
e2e_wait_until 20 "a new chat from /clear" chat_holds ".rows == [] and .activeSessionId != \"$first\""
answer=$(e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "Make the title bigger")")
[ "$answer" = "sent: Make the title bigger" ] || e2e_fail "chat.send answered: $answer"
e2e_wait_until 30 "the hook's message answered" agent_said "Hello from the fake"
shot 08-hook

echo "-- a message sent while the agent works waits in the queue and goes when the turn ends"
say "Work slowly on it"
e2e_wait_until 30 "the agent busy with the held reply" chat_holds '.sendState == "cancel"'
say "And then the footer"
e2e_wait_until 20 "the second message queued" chat_holds '.queued == ["And then the footer"]'
shot 09-queued
grep -q 'And then the footer' "$e2e_work/fake.log" && e2e_fail "the queued message went while the agent was busy"
released=$(curl -s "http://127.0.0.1:$fake_port/release")
[ "$released" = '{"released":1}' ] || e2e_fail "the fake held no reply: $released"
e2e_wait_until 30 "the held reply, then the queued message answered" chat_holds \
  '.queued == [] and any(.rows[]; .text == "Slow work done.") and any(.rows[]; .role == "user" and .text == "And then the footer")
   and (.rows | last | .role == "agent" and .text == "Hello from the fake" and .state == "done")'
e2e_stop_studio

echo "-- behind the maker's proxy, signed out: the credits notice and a blocked composer"
DEEPSEEK_MODE=proxy DEEPSEEK_PROXY_URL="http://127.0.0.1:$fake_port" e2e_start_studio
e2e_wait_until 30 "the HTTP agent blocked for billing" chat_holds \
  '.backend == "deepseek" and .billingIssue == "signedOut" and .sendState == "blocked"'
e2e_wait_until 10 "the credits notice on screen" e2e_has_keyed chat.credits.notice
e2e_wait_until 10 "the notice's sign-in button" e2e_has_keyed chat.credits.signin
shot 10-credits-notice
# The chat's rows are briefly absent while a loaded machine rebuilds the pane: the count waits for them.
rows_counted() { e2e_state_texts | jq -e '.chat.rows | arrays | length' > "$e2e_work/rows"; }
e2e_wait_until 20 "the chat's rows to count them" rows_counted
rows=$(cat "$e2e_work/rows")
say "Make the title bigger"
sleep 1
e2e_wait_until 20 "the chat's rows as they were with the text kept (a blocked send went or lost its text)" \
  chat_holds "(.rows | type == \"array\") and (.rows | length) == $rows and .draft == \"Make the title bigger\""
e2e_stop_studio
echo "The chat pane asked about the folder, switched back ends, answered, showed a tool row, took a card's answer and a consent's refusal, moved between chats and showed the credits notice."
