#!/usr/bin/env bash
# A prompt typed into the home composer of the real studio, under its own Xvfb with the HTTP agent
# (at a local fake): it opens a home conversation whose folder is seeded with the built-in skills,
# and the agent gets the prompt. When the agent then creates a project (approved on its card), the
# conversation's files travel into the new project, never over what is there, and the session
# records the project. The design tokens and brand kit tools answer for the open project.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-home-chat
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik" "$HOME/.config"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
printf 'XDG_DOCUMENTS_DIR="%s/Documents"\n' "$HOME" > "$HOME/.config/user-dirs.dirs"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
export CLAUDE_BIN="$e2e_work/no-such-agent"

e2e_copy_example
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
agent_call() { node "$here/sdk_call.mjs" "$e2e_studio_pid" "$@"; }
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
home() { e2e_ask "/hook?name=home.chat$1"; }
home_holds() { home "" | jq -e "$1" > /dev/null; }
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'

echo "-- a slash command or a composer without a conversation starts nothing"
answer=$(home "&action=$(e2e_url_encode "chat:attach:remove:x")") || e2e_fail "the composer refused an action"
jq -e '.handled == true and .conversation == null and (.sessions | length) == 0' <<< "$answer" > /dev/null ||
  e2e_fail "a removal by a non-number did more than nothing: $answer"

echo "-- a prompt typed on home opens a conversation and reaches the agent"
prompt="Make a notes app for a café"
answer=$(home "&draft=$(e2e_url_encode "$prompt")&action=chat:send") || e2e_fail "the composer refused the prompt"
jq -e '.handled == true and .composer.draft == ""' <<< "$answer" > /dev/null || e2e_fail "the prompt was not sent: $answer"
e2e_wait_until 10 "the home conversation to open" home_holds \
  ".conversation != null and .sessions[0].id == .conversation and .sessions[0].prompt == \"$prompt\""
session=$(home "" | jq -r .sessions[0].dir)
[ -d "$session" ] || e2e_fail "the conversation's folder was not made: $session"
e2e_wait_until 20 "the agent to get the prompt" grep -q "Make a notes app for a caf" "$e2e_work/fake.log"
e2e_wait_until 20 "the prompt to show in the chat" chat_holds "any(.rows[]; .role == \"user\" and .text == \"$prompt\")"
e2e_wait_until 10 "the built-in skills in the conversation's folder" test -f "$session/.tovik/skills.json"
# What the conversation produced so far.
mkdir -p "$session/.tovik/attachments" "$session/data/images"
printf 'the brief\n' > "$session/.tovik/attachments/brief.txt"
printf 'home logo\n' > "$session/data/images/logo.png"

echo "-- the agent creates a project: the conversation moves into it"
undecided='((.consent.act // "") != "" and (.consent.decision // "") == "")'
asked=$(agent_call tovik_create_project '{"template": "blank", "name": "Notes"}') || e2e_fail "the create request failed: $asked"
notes=$(sed -n 's/.*confirm [a-z ]* `\([^`]*\)`.*/\1/p' <<< "$asked")
[ "$(basename "$notes")" = notes ] || e2e_fail "the planned folder is not notes: $asked"
e2e_wait_until 10 "the create card in the chat" chat_holds "any(.rows[]; .consent.act == \"create\" and $undecided)"
e2e_wait_until 10 "the card's buttons on screen" e2e_has_keyed "chat.consent.allow"
e2e_click_keyed "chat.consent.allow"
e2e_wait_until 30 "the session to record the new project" home_holds \
  ".sessions[0].projectPath == \"$notes\" and .sessions[0].state == \"created\""
[ "$(cat "$notes/.tovik/attachments/brief.txt")" = "the brief" ] || e2e_fail "the attachment did not travel"
[ "$(cat "$notes/data/images/logo.png")" = "home logo" ] || e2e_fail "the picture did not travel"
[ -f "$session/.tovik/attachments/brief.txt" ] || e2e_fail "the conversation lost its copy"
# The HTTP agent carries its conversation along: it gets a turn of its own, the chat its note.
e2e_wait_until 20 "the carried conversation's note in the chat" chat_holds \
  'any(.rows[]; .role == "system" and .text == "Проект «Notes» создан и открыт. Продолжаем здесь.")'
home_holds ".workingRoot == \"$notes\"" || e2e_fail "the agent does not work in the new project: $(home "")"

echo "-- the open project's design tokens and the brand kit library"
tokens=$(agent_call tovik_tokens '{}') || e2e_fail "the tokens call failed: $tokens"
grep -q 'Theme tokens (mode: ' <<< "$tokens" || e2e_fail "no theme in the tokens answer: $tokens"
grep -q 'Strings (locale: ' <<< "$tokens" || e2e_fail "no strings in the tokens answer: $tokens"
created=$(agent_call tovik_create_brand_kit '{"name": "  Warm  "}') || e2e_fail "the kit was not created: $created"
grep -q '^✓ Created brand kit `Warm` — `bk_[0-9a-f]*`' <<< "$created" || e2e_fail "the creation answered: $created"
kits=$(agent_call tovik_list_brand_kits '{}') || e2e_fail "the kit list failed: $kits"
grep -q 'Brand kits (1)' <<< "$kits" && grep -q '`Warm` — `bk_' <<< "$kits" || e2e_fail "the list lacks the kit: $kits"
refused=$(agent_call tovik_create_brand_kit '{"name": "   "}') && e2e_fail "a blank kit name was taken: $refused"
grep -q 'name is required' <<< "$refused" || e2e_fail "a blank kit name answered: $refused"
kit_id=$(grep -o 'bk_[0-9a-f]*' <<< "$created" | head -1)
refused=$(agent_call tovik_apply_brand_kit '{"id": "  "}') && e2e_fail "a blank kit id was applied: $refused"
grep -q 'id is required' <<< "$refused" || e2e_fail "a blank kit id answered: $refused"
applied=$(agent_call tovik_apply_brand_kit "{\"id\": \" $kit_id \"}") || e2e_fail "the kit was not applied: $applied"
grep -q "✓ Applied brand kit \`$kit_id\`" <<< "$applied" || e2e_fail "the application answered: $applied"
# The new project has no theme file of its own: once the kit is applied its layer is the only one,
# so what it defines counts as the project's and the rest comes from the studio's base theme.
grep -q ' — project$' <<< "$tokens" && e2e_fail "tokens came from a layer before the kit: $tokens"
tokens_from_kit() {
  local answer
  answer=$(agent_call tovik_tokens '{}') && grep -q ' — project$' <<< "$answer" && grep -q ' — base$' <<< "$answer"
}
e2e_wait_until 20 "tokens of the applied kit's layer" tokens_from_kit

e2e_stop_studio INT
echo "agent tools home chat e2e: passed"
