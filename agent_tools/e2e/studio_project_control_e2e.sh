#!/usr/bin/env bash
# An outside agent switching the studio's project, under its own Xvfb on a copy of the welcome
# example with the HTTP agent (at a local fake) in the chat. Every switch it asks for through the
# protocol client waits for the person: the tool answers that nothing has happened, a card shows
# in the chat, and only a click on "Allow" opens the folder or creates the project; "Decline"
# changes nothing and the agent hears it. The open project answers at once without a card, a
# second creation while a card is up gets the gate's error, two approved creations of one name
# land in shop and shop_2, and the macros of the entry document are listed. The schema tool knows
# the elements of the open project's own vocabulary.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-project-control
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
# A build configuration selects the entry whose macros are listed.
jq '.configurations = [{"name": "app", "target": "windows"}]' "$e2e_project/project.json" > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
# A macro of the entry's own and one it imports from a document beside it.
printf 'import parts\n\n@Badge label: "new" tone: "info"\n  Text label\n\n' | cat - "$e2e_document" > "$e2e_work/main.tovik"
mv "$e2e_work/main.tovik" "$e2e_document"
printf '@Card title: "Title" subtitle: ""\n  Column\n    Text title\n' > "$e2e_project/tovik/parts.tovik"
# An element of the project's own vocabulary.
mkdir -p "$e2e_project/analyzer"
printf 'Builder "Gauge"\n  Doc text: "Shows how full the tank is."\n  Param "level" orvoType: "int?"\n' \
  > "$e2e_project/analyzer/builders.tovik"
other="$e2e_work/other"
mkdir -p "$other"
printf '{"schemaVersion": 1, "entry": "tovik/main.tovik", "configurations": [{"name": "app", "target": "linux"}]}\n' \
  > "$other/project.json"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
agent_call() { node "$here/sdk_call.mjs" "$e2e_studio_pid" "$@"; }
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
open_root() { agent_call tovik_get_project '{}' | sed -n 's/^- \*\*path:\*\* `\(.*\)`$/\1/p'; }
root_is() { [ "$(open_root)" = "$1" ]; }
# A row is a card when it names an act; an unanswered card has no decision (null or "").
undecided='((.consent.act // "") != "" and (.consent.decision // "") == "")'
# Waits for the one unanswered card of the act and clicks its button.
answer_card() {
  e2e_wait_until 10 "the $1 card in the chat" chat_holds "any(.rows[]; .consent.act == \"$1\" and $undecided)"
  e2e_wait_until 10 "the card's buttons on screen" e2e_has_keyed "chat.consent.$2"
  e2e_click_keyed "chat.consent.$2"
  e2e_wait_until 10 "the $1 card to be answered" chat_holds "all(.rows[]; $undecided | not)"
}
pending_path() { sed -n 's/.*confirm [a-z ]* `\([^`]*\)`.*/\1/p' <<< "$1"; }

echo "-- the schema tool describes the project's own element"
schema_knows_gauge() { grep -q 'Shows how full the tank is.' <<< "$(agent_call tovik_schema '{"name": "Gauge"}')"; }
e2e_wait_until 20 "the schema of the project's Gauge" schema_knows_gauge

echo "-- opening another folder waits for the person; a refusal changes nothing"
e2e_wait_until 20 "the open project in the summary" root_is "$e2e_project"
asked=$(agent_call tovik_open_project "{\"path\": \"$other\"}") || e2e_fail "the open request failed: $asked"
grep -q '^NOTHING HAS HAPPENED YET. On screen: a card asking the person to confirm opening `'"$other"'`' <<< "$asked" ||
  e2e_fail "the open did not wait for consent: $asked"
root_is "$e2e_project" || e2e_fail "the project changed before the person answered"
answer_card open decline
e2e_wait_until 20 "the refusal to reach the agent" chat_holds \
  "any(.rows[]; .role == \"system\" and (.text | startswith(\"Человек отказался открывать \`$other\`.\")))"
root_is "$e2e_project" || e2e_fail "a declined open switched the project"

echo "-- approved, the folder opens and the agent hears where it works"
agent_call tovik_open_project "{\"path\": \"$other\"}" > /dev/null || e2e_fail "the second open request failed"
answer_card open allow
e2e_wait_until 30 "the approved folder to be the open project" root_is "$other"
e2e_wait_until 20 "the agent to be told about the opened project" chat_holds \
  "any(.rows[]; .role == \"user\" and (.text | startswith(\"Осмотрись в открытом проекте ($other)\")))"

echo "-- the open project answers at once, without a card"
again=$(agent_call tovik_open_project "{\"path\": \"$other\"}") || e2e_fail "reopening the open project failed: $again"
grep -q "^✓ Opened project \`$other\`" <<< "$again" || e2e_fail "the open project did not answer as opened: $again"
# The chat's rows are briefly absent while a loaded machine rebuilds the pane: wait for them.
e2e_wait_until 20 "the chat with no card waiting (the open project asked for consent)" \
  chat_holds "(.rows | type == \"array\") and all(.rows[]; $undecided | not)"

echo "-- a creation waits; a second one meanwhile gets the gate's error; approved it lands in shop"
templates=$(agent_call tovik_list_templates '{}') || e2e_fail "the template list failed: $templates"
grep -q '`blank`' <<< "$templates" || e2e_fail "the templates lack blank: $templates"
asked=$(agent_call tovik_create_project '{"template": "blank", "name": "Shop", "plan": "## Tasks\n- [ ] tovik/main.tovik — a shop"}') ||
  e2e_fail "the create request failed: $asked"
shop=$(pending_path "$asked")
[ "$(basename "$shop")" = shop ] || e2e_fail "the planned folder is not shop: $asked"
[ ! -e "$shop" ] || e2e_fail "the folder was made before the person answered"
second=$(agent_call tovik_create_project '{"template": "blank", "name": "Shop"}') && e2e_fail "a second card was accepted: $second"
grep -q 'A consent card is already on screen' <<< "$second" || e2e_fail "the second creation got another answer: $second"
answer_card create allow
e2e_wait_until 30 "the new project to be open" root_is "$shop"
[ -f "$shop/project.json" ] && [ -f "$shop/PLAN.md" ] || e2e_fail "the project was not scaffolded with its plan: $(ls -A "$shop")"

echo "-- a declined creation makes nothing; the next approved one of the name lands in shop_2"
asked=$(agent_call tovik_create_project '{"template": "blank", "name": "Shop"}') || e2e_fail "the create request failed: $asked"
[ "$(pending_path "$asked")" = "${shop}_2" ] || e2e_fail "the planned folder is not shop_2: $asked"
answer_card create decline
e2e_wait_until 20 "the refusal of the creation to reach the agent" chat_holds \
  "any(.rows[]; .role == \"system\" and (.text | startswith(\"Человек отказался создавать проект в \`${shop}_2\`.\")))"
[ ! -e "${shop}_2" ] || e2e_fail "a declined creation left a folder"
asked=$(agent_call tovik_create_project '{"template": "blank", "name": "Shop"}') || e2e_fail "the create request failed: $asked"
answer_card create allow
e2e_wait_until 30 "the second project to be open" root_is "${shop}_2"

echo "-- the macros of the entry document"
agent_call tovik_open_project "{\"path\": \"$e2e_project\"}" > /dev/null || e2e_fail "the open request failed"
answer_card open allow
e2e_wait_until 30 "the example to be open again" root_is "$e2e_project"
macros=$(agent_call tovik_list_macros '{}') || e2e_fail "the macro list failed: $macros"
grep -q '^## Macros (2)' <<< "$macros" || e2e_fail "the macros are not the two: $macros"
grep -q '| own | `$Badge label: tone:` | label, tone |' <<< "$macros" || e2e_fail "the own macro is missing: $macros"
grep -q '| imported | `$Card title: subtitle:` | title, subtitle |' <<< "$macros" || e2e_fail "the imported macro is missing: $macros"

e2e_stop_studio INT
echo "agent tools project control e2e: passed"
