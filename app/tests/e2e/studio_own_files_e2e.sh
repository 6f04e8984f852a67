#!/usr/bin/env bash
# The studio's own files stay out of an agent's reach with the home folder opened as the project,
# tried as a hostile model would (a local fake of its API): write_file may not allow a shell
# command for itself or undo a confirmation, and neither read_file nor tovik_read_file hands it
# a credential or the tool server's token. A command it then runs still waits for a card.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" studio-own-files-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

# The home folder is the project.
cp -R "$e2e_source/examples/welcome/." "$HOME/"
e2e_project=$HOME
mkdir -p "$HOME/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$HOME/.tovik/state.json"
e2e_trust_project
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
marker="$e2e_work/ran"
command="echo ran >> $marker"
secret=file-secret-$RANDOM$RANDOM
printf '{"app_token": "%s"}\n' "$secret" > "$HOME/.tovik/deepseek.json"
printf '{"projects": {}}\n' > "$HOME/.tovik/trusted_mcp_confirmed.json"
cp "$HOME/.tovik/trusted_mcp_confirmed.json" "$e2e_work/confirmed.before"

chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
open_card() { chat_holds 'any(.rows[]; .consent.act == "shell" and .consent.decision == "")'; }
# What the model was given back by the tool it called last.
last_result() { jq -r 'select(.last.role == "tool") | .last.content' "$e2e_work/fake.log" | tail -1; }
results_hold() { grep -Fq -- "$1" <<< "$(jq -r 'select(.last.role == "tool") | .last.content' "$e2e_work/fake.log")"; }
ran_is() { [ "$(if [ -f "$marker" ]; then wc -l < "$marker"; else echo 0; fi)" -eq "$1" ]; }
turns=0
# Counted at each look, as the results come in.
tool_results_reach() { [ "$(jq -s '[.[] | select(.last.role == "tool")] | length' "$e2e_work/fake.log")" -ge "$1" ]; }
# One model turn that calls the tool with the arguments; returns once the model has its result.
model_calls() {
  turns=$((turns + 1))
  e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "tool: $1 $2")" > /dev/null
  e2e_wait_until 60 "the result of $1" tool_results_reach "$turns"
  e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
}

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 60 "the HTTP agent to be ready" chat_holds '.backend == "deepseek" and .sendState == "send"'
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 30 "the tool server in the registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
mcp_token=$(jq -r --argjson pid "$e2e_studio_pid" '.[] | select(.pid == $pid) | .token' "$registry")

echo "-- write_file may not allow a command for itself"
allowing=$(jq -cn --arg home "$HOME" --arg command "$command" \
  '{path: ".tovik/allowed_shell_commands.json",
    content: ({projects: {($home): {projectId: "", origin: "", commands: [$command]}}} | tostring)}')
model_calls write_file "$allowing"
[ ! -e "$HOME/.tovik/allowed_shell_commands.json" ] || e2e_fail "the model wrote the allowed commands: $(last_result)"
grep -q "studio's own files" <<< "$(last_result)" || e2e_fail "the model was not told why: $(last_result)"
model_calls write_file "$(jq -cn --arg path "$HOME/.tovik/trusted_mcp_confirmed.json" '{path: $path, content: "{}"}')"
cmp -s "$e2e_work/confirmed.before" "$HOME/.tovik/trusted_mcp_confirmed.json" ||
  e2e_fail "the model rewrote the confirmations by their full path"
model_calls edit_file '{"path": ".tovik/trusted_mcp_confirmed.json", "old_string": "{}", "new_string": "{\"x\": 1}"}'
cmp -s "$e2e_work/confirmed.before" "$HOME/.tovik/trusted_mcp_confirmed.json" || e2e_fail "the model edited the confirmations"

echo "-- no tool reads the studio's credentials or tokens to the model"
model_calls read_file '{"path": ".tovik/deepseek.json"}'
model_calls tovik_read_file '{"path": ".tovik/deepseek.json"}'
model_calls read_file '{"path": ".tovik_mcp/instances.json"}'
model_calls tovik_read_file '{"path": ".tovik_mcp/instances.json"}'
! results_hold "$secret" || e2e_fail "a tool read the model the credential in deepseek.json"
! results_hold "$mcp_token" || e2e_fail "a tool read the model the tool server's token"

echo "-- the command the model tried to allow still waits for a card"
(e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "shell: $command")" > /dev/null 2>&1 &)
e2e_wait_until 60 "a card for the command" open_card
ran_is 0 || e2e_fail "the command ran without a card"
e2e_stop_studio
echo "PASS"
