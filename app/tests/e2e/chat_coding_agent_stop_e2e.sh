#!/usr/bin/env bash
# Stop on the coding agent's back end in the real studio, the agent at the fake program: while it
# works (deaf to its keys for a few seconds) a writer of the test's own appends text to the
# session's transcript at 1 MB/s without end. The debug server answers every 25 ms poll
# throughout (no answer over 1 s; its 99th percentile is printed); Stop, a real click, ends the
# turn, and the chat takes nothing of the megabyte the writer goes on to write after it, thinking,
# tool calls, their results, a plan, an error and a turn's end among the text; once the agent reads
# its keys again, the next question goes to it and its answer shows, and the result of a call made
# after Stop that comes only then shows nothing. A call the agent began before the flood, still
# running at Stop, shows it was stopped.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-coding-agent-stop-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_MCP_TOKEN
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
# The first turn works for eight seconds without reading a key: the interrupt waits until then.
echo '{"turns": [{"steps": [{"spinner": 1}, {"delay": 8000}]}]}' > "$FAKE_CLAUDE_SCENARIO"
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
# The fake's dump holds EVENT, a prompt holding TEXT (the studio puts its context before it).
dumped() { jq -s -e --arg event "$1" --arg text "${2:-}" 'any(.[]; .event == $event and (.text // "" | contains($text)))' \
  "$FAKE_CLAUDE_DUMP" > /dev/null 2>&1; }
idle() { chat_holds '.phase == null and .sendState == "send"'; }
# The bytes of every message's text the chat holds.
held() { e2e_state | jq '[.chat.rows[].size] | add'; }
# Each row's role and the kinds of its blocks.
shape() { e2e_state | jq -c '[.chat.rows[] | [.role, [.blocks[]?.kind]]]'; }
send_in_background() { (e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "$1")" > /dev/null 2>&1 &); }

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
send_in_background "write without end"
e2e_wait_until 30 "the prompt to reach the agent" dumped prompt "write without end"
transcript=$(find "$CLAUDE_CONFIG_DIR/projects" -name '*.jsonl' | head -1)
[ -n "$transcript" ] || e2e_fail "the agent wrote no transcript"

# The writer: a record of 4 KB of text every 4 ms, until the file writer.stop appears; once the
# file stopped appears, the other records of a turn come with each; the bytes of text written so
# far are in the file written, the first call made after Stop in the file first-call.
node - "$transcript" "$e2e_work/writer.stop" "$e2e_work/written" "$e2e_work/stopped" "$e2e_work/first-call" <<'JS' &
const fs = require("fs");
const [file, stopFile, countFile, stoppedFile, firstCallFile] = process.argv.slice(2);
let piece = "";
while (piece.length < 4096) piece += `Flood word ${piece.length}. `;
const record = (json) => JSON.stringify(json) + "\n";
const assistant = (content, more = {}) => record({type: "assistant", ...more, message: {model: "m", content}});
const line = assistant([{type: "text", text: piece}]);
const rest = (id) =>
  assistant([{type: "thinking", thinking: "still thinking"}]) +
  assistant([{type: "tool_use", id, name: "Bash", input: {command: "ls"}}]) +
  record({type: "user", message: {content: [{type: "tool_result", tool_use_id: id, content: "done"}]}}) +
  assistant([{type: "tool_use", id: id + "_plan", name: "ExitPlanMode", input: {plan: "p"}}]) +
  record({type: "assistant", isApiErrorMessage: true,
          message: {model: "<synthetic>", content: [{type: "text", text: "API Error"}]}}) +
  record({type: "assistant", message: {model: "m", stop_reason: "end_turn", content: []}});
fs.appendFileSync(file, assistant([{type: "tool_use", id: "toolu_before_stop", name: "Bash", input: {command: "sleep 100"}}]));
const started = Date.now();
let written = 0;
let calls = 0;
const tick = () => {
  if (fs.existsSync(stopFile)) return;
  let lines = line;
  if (fs.existsSync(stoppedFile)) {
    const id = `toolu_after_stop_${calls++}`;
    if (calls === 1) fs.writeFileSync(firstCallFile, id);
    lines += rest(id);
  }
  fs.appendFileSync(file, lines);
  written += piece.length;
  fs.writeFileSync(countFile, String(written));
  setTimeout(tick, Math.max(0, started + written / 1000 - Date.now()));
};
tick();
JS
writer_pid=$!
# Ended with the studio when the test ends early.
e2e_fake_pid=$writer_pid
written() { cat "$e2e_work/written" 2>/dev/null || echo 0; }
# The chips of every tool call the chat shows.
chips() { e2e_state | jq -c '[.chat.rows[].blocks[]? | select(.kind == "tools") | .tools[] | {status, running, isError}]'; }

echo "-- the transcript at 1 MB/s: the studio answers, and Stop ends the reply"
e2e_start_poller
e2e_wait_until 20 "the Stop button" e2e_has_keyed chat.send
stop=$(e2e_keyed chat.send)
e2e_wait_until 20 "the flood in the chat" chat_holds '(.rows | map(select(.role == "agent")) | last | .size) > 262144'
chat_holds '[.rows[].blocks[]? | select(.kind == "tools") | .tools[]] | length == 1 and all(.running)' ||
  e2e_fail "the call begun before the flood is not shown running: $(chips)"
e2e_click ${stop% *} ${stop#* }
e2e_wait_until 20 "Stop to end the turn" idle
stopped_chips=$(chips)
[ "$stopped_chips" = '[{"status":"error","running":false,"isError":true}]' ] ||
  e2e_fail "the call running at Stop does not show it was stopped: $stopped_chips"
touch "$e2e_work/stopped"
kept=$(held)
kept_shape=$(shape)
at_stop=$(written)
e2e_wait_until 20 "the writer to write another megabyte" eval '[ "$(written)" -gt $((at_stop + 1048576)) ]'
touch "$e2e_work/writer.stop"
wait "$writer_pid" || true
e2e_stop_poller "the transcript's flood"
# The agent reads its interrupt once its work is over, long after the studio's last read of the
# transcript (every 100 ms) took what the writer wrote last.
e2e_wait_until 30 "the agent to read its interrupt" dumped interrupt
now=$(held)
[ "$now" = "$kept" ] || e2e_fail "the chat took $((now - kept)) bytes the agent wrote after Stop"
[ "$(shape)" = "$kept_shape" ] || e2e_fail "records written after Stop changed the chat: $kept_shape became $(shape)"
echo "the chat kept $kept bytes at Stop and took none of the $(( $(written) - at_stop )) written after it"

echo "-- the next question goes to the agent"
send_in_background "next question"
e2e_wait_until 30 "the next question to reach the agent" dumped prompt "next question"
e2e_wait_until 30 "its answer" chat_holds '(.rows | last) as $last | $last.role == "agent" and $last.tail == "Echo: next question"'
e2e_wait_until 30 "its turn to end" idle
first_call=$(cat "$e2e_work/first-call")
node -e 'const [file, id] = process.argv.slice(1); require("fs").appendFileSync(file,
  JSON.stringify({type: "user", message: {content: [{type: "tool_result", tool_use_id: id, content: "done"}]}}) + "\n" +
  JSON.stringify({type: "assistant", message: {model: "m", content: [{type: "text", text: " and on"}]}}) + "\n");' \
  "$transcript" "$first_call"
e2e_wait_until 30 "the text written after the late result" \
  chat_holds '(.rows | last) as $last | $last.tail == "Echo: next question and on"'
chat_holds 'all(.rows[].blocks[]?; .kind != "result")' && [ "$(chips)" = "$stopped_chips" ] ||
  e2e_fail "a call made after Stop, or its result, shows: $(shape) $(chips)"
echo "The studio answered through the coding agent's transcript at 1 MB/s, Stop ended the reply with nothing taken after it, and the next question was answered."
