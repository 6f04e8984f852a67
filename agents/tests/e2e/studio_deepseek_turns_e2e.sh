#!/usr/bin/env bash
# The HTTP agent's turns in the real studio, against a scripted chat-completions stream server on
# loopback that sends each reply in two pieces some time apart. Two chat messages sent in one tick
# become two whole turns, one after the other: the second request carries the first reply whole,
# and the chat and the session log hold each reply unmixed after its message. An error payload in
# the middle of the third reply ends that turn as an error, in English, and is saved as no answer.
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "$1" deepseek-turns-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

server_pid=
stop_server() { [ -z "$server_pid" ] || e2e_stop_pid "$server_pid"; }
trap 'stop_server; e2e_cleanup' EXIT

piece() { jq -nc --arg text "$1" --arg finish "${2:-}" \
  '{choices: [{delta: {content: $text}} + (if $finish == "" then {} else {finish_reason: $finish} end)]}'; }
two_pieces() {
  jq -n --arg first "data: $(piece "$1")"$'\n\n' --arg second "data: $(piece "$2" stop)"$'\n\n'"data: [DONE]"$'\n\n' \
    '{headers: [["Content-Type", "text/event-stream"]], chunks: [{body: $first}, {body: $second, afterMs: 400}]}'
}
failing=$(jq -n --arg first "data: $(piece "Partial ")"$'\n\n' \
  --arg error 'data: {"error":{"message":"Upstream overloaded","type":"server_error"}}'$'\n\n' \
  '{headers: [["Content-Type", "text/event-stream"]], chunks: [{body: $first}, {body: $error, afterMs: 200}]}')
jq -n --argjson one "$(two_pieces "First reply " "in two pieces")" \
  --argjson two "$(two_pieces "Second reply " "in two pieces")" --argjson failing "$failing" \
  '{routes: {"/chat/completions": [$one, $two, $failing]}}' > "$e2e_work/script.json"
# The server ends when its standard input does; a fifo held open here keeps it running.
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
e2e_wait_until 20 "the stream server to listen" grep -q '^listening ' "$e2e_work/server.out"
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")

e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'deepseek' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$port" LANG=C.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
e2e_start_studio
deepseek='.agent.backends[] | select(.id == "deepseek")'
agent_holds() { e2e_state_texts | jq -e "$deepseek | $1" > /dev/null; }
e2e_wait_until 30 "the HTTP agent to be active and ready" agent_holds '.modelStatus == "ready"'
e2e_state_texts | jq -e '.agent.active == "deepseek"' > /dev/null || e2e_fail "the HTTP agent is not the active back end"

sent=$(e2e_ask "/hook?name=agent.send&text=First%20message&then=Second%20message") || e2e_fail "the sends were refused"
[ "$sent" = sent ] || e2e_fail "the sends were not taken: $sent"
e2e_wait_until 60 "both turns to end" agent_holds '.texts | length == 4 and .[3] == "Second reply in two pieces"'
texts=$(e2e_state_texts | jq -c "$deepseek | .texts")
[ "$texts" = '["First message","First reply in two pieces","Second message","Second reply in two pieces"]' ] ||
  e2e_fail "the turns' messages are mixed: $texts"
requests=$(jq -c '.body | fromjson | .messages | map(.content)' "$e2e_work/requests.jsonl")
[ "$(wc -l <<< "$requests")" -eq 2 ] || e2e_fail "the turns did not make one request each: $requests"
sed -n 2p <<< "$requests" | jq -e '.[1:] == ["First message", "First reply in two pieces", "Second message"]' \
  > /dev/null || e2e_fail "the second turn did not start after the first one ended: $requests"

session=$(e2e_state_texts | jq -r "$deepseek | .sessionId")
log="$e2e_project/.tovik/deepseek/sessions/$session.jsonl"
saved() { jq -c 'select(.type == "msg") | [.role, .content]' "$log" 2>/dev/null | jq -sc .; }
saved_is() { [ "$(saved)" = "$1" ]; }
# The log is written when a turn has ended, a moment after its last piece shows.
two_turns='[["user","First message"],["assistant","First reply in two pieces"],["user","Second message"],["assistant","Second reply in two pieces"]]'
e2e_poll 30 saved_is "$two_turns" || e2e_fail "the session log does not hold the two turns in order: $(saved)"

# An error payload in the middle of the reply.
[ "$(e2e_ask "/hook?name=agent.send&text=Third%20message")" = sent ] || e2e_fail "the third message was not taken"
e2e_wait_until 30 "the failed turn to end" agent_holds '.texts | length == 6 and (.[5] | endswith("_"))'
shown=$(e2e_state_texts | jq -r "$deepseek | .texts[5]")
[ "$shown" = $'Partial \n\n_The model\'s provider reported an error: Upstream overloaded_' ] ||
  e2e_fail "the error payload did not show as an error: $shown"
third_saved() { [ "$(saved | jq length)" -eq 5 ]; }
e2e_poll 30 third_saved || e2e_fail "the failed turn was not saved: $(saved)"
last=$(saved | jq -c '.[-1]')
[ "$last" = '["user","Third message"]' ] || e2e_fail "the interrupted reply was saved as an answer: $(saved)"
e2e_stop_studio
echo "Two sends of one tick ran as two whole turns in order, and an error payload mid-stream ended its turn as an error."
