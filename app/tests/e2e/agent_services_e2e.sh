#!/usr/bin/env bash
# The studio's agent services as a user meets them, under its own Xvfb on a copy of the welcome
# example plus a document nobody opens that uses an element the vocabulary does not know: the
# running studio is listed in $HOME/.tovik_mcp/instances.json with its tool server's port, the
# unopened document's problem reaches the problems the studio shows, the debug server's
# /preview answers a picture, an outside agent's tool call reaches the studio's handlers, a git
# push asked by the agent waits on a consent card in the chat whose "Decline" tells the agent, the
# text tools re-indent and expand documents, a question to the person shows as a card at once,
# and Control+C (SIGINT) removes the studio's entry.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "${1:-}" agent-services
e2e_start_xvfb 1280x800
e2e_start_dbus

# The HTTP agent's API at a local fake, so the chat shows a ready agent that hears the outcome.
fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }

e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
# The system picks the tool server's port, so that runs side by side never meet.
export TOVIK_MCP_PORT=0
mkdir -p "$e2e_project/tovik/screens"
printf 'Column\n  Blinker "never opened"\n' > "$e2e_project/tovik/screens/stray.tovik"
git -C "$e2e_project" init -q

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry with its tool server's port in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
[ "$(stat -c %a "$registry")" = 600 ] || e2e_fail "the instance registry is readable by others"
jq -e --argjson pid "$e2e_studio_pid" \
  '.[] | select(.pid == $pid) | keys_unsorted[0:6] == ["id","pid","workspace","startedAt","version","mcpPort"]' \
  "$registry" > /dev/null || e2e_fail "the entry's keys are not in their order: $(cat "$registry")"

echo "-- the unopened document's problem is among the studio's problems"
e2e_wait_state 30 '"file":"tovik/screens/stray.tovik","line":2' "the sweep to list the unopened document"
e2e_state_matches '"activeFile":null' || e2e_fail "a document was opened, so the sweep proved nothing"

echo "-- /preview answers a picture"
e2e_screenshot "$e2e_work/preview.png" /preview

echo "-- an outside agent's call reaches the studio"
agent_call() { python3 "$here/mcp_call.py" "$registry" "$e2e_studio_pid" "$@"; }
status=$(agent_call tovik_git_status '{}' || true)
[ -n "$status" ] || e2e_fail "the git tool answered nothing"
listing=$(agent_call tovik_list_files '{}') || e2e_fail "the file listing failed: $listing"
grep -q 'stray.tovik' <<< "$listing" || e2e_fail "the file listing lacks the project's documents: $listing"

echo "-- the text tools: a document re-indented and a packed one expanded"
formatted=$(agent_call tovik_format '{"content": "Column\n    Text \"a\"\n"}') || e2e_fail "formatting failed: $formatted"
[[ "$formatted" == *$'```tovik\nColumn\n  Text "a"'* ]] || e2e_fail "the document was not re-indented: $formatted"
expanded=$(agent_call tovik_decompress '{"content": "#packed t: Text\nt \"hi\"^1Row"}') ||
  e2e_fail "expanding failed: $expanded"
[[ "$expanded" == *Text*Row* && "$expanded" != *'#packed'* ]] || e2e_fail "the packed text was not expanded: $expanded"

e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
echo "-- a push waits for the person, and their refusal reaches the agent"
pushed=$(agent_call tovik_git_push '{}' || true)
grep -q 'NOTHING HAS HAPPENED YET' <<< "$pushed" || e2e_fail "the push did not wait for consent: $pushed"
e2e_wait_until 10 "the consent card in the chat" chat_holds \
  'any(.rows[]; .consent.act == "push" and .consent.decision == "")'
e2e_wait_until 10 "the card's buttons on screen" e2e_has_keyed chat.consent.decline
e2e_click_keyed chat.consent.decline
e2e_wait_until 10 "the card to be declined" chat_holds 'any(.rows[]; .consent.decision == "declined")'
e2e_wait_until 20 "the refusal to reach the agent as a turn of its own" chat_holds \
  'any(.rows[]; .role == "system" and (.text | startswith("Человек отказался отправлять изменения в репозиторий.")))'
e2e_wait_until 20 "the agent to answer the refusal" grep -q '/chat/completions' "$e2e_work/fake.log"

echo "-- a question to the person: a card in the chat, the tool answering at once"
asked=$(agent_call tovik_ask_user '{"questions": [{"question": "Which shade?", "options": ["Teal", "Plum"]}]}') ||
  e2e_fail "the question was refused: $asked"
e2e_wait_until 10 "the question card in the chat" chat_holds \
  'any(.rows[]; .clarify.total == 1 and .clarify.questions[0].title == "Which shade?")'
# The chat's rows are briefly absent while a loaded machine rebuilds the pane: a count waits for them.
cards() { e2e_state_texts | jq -e '.chat.rows | arrays | [.[] | select(.clarify != null)] | length'; }
cards_counted() { cards > "$e2e_work/cards"; }
e2e_wait_until 20 "the chat's rows to count its cards" cards_counted
shown=$(cat "$e2e_work/cards")
refused=$(agent_call tovik_ask_user '{"questions": []}' || true)
grep -q 'non-empty `question` is required' <<< "$refused" || e2e_fail "an empty question list was not refused: $refused"
cards_still() { [ "$(cards)" = "$shown" ]; }
e2e_wait_until 20 "the chat's rows without a new card (an empty question list put a card up)" cards_still

echo "-- Control+C: the entry goes"
studio_pid=$e2e_studio_pid
e2e_stop_studio INT
jq -e --argjson pid "$studio_pid" 'all(.[]; .pid != $pid)' "$registry" > /dev/null ||
  e2e_fail "the studio's entry outlived it"
echo "agent services e2e: passed"
