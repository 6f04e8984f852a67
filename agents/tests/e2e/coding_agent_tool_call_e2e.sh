#!/usr/bin/env bash
# The studio spawns the fake coding agent, whose turn calls tovik_read_file on the studio's own
# tool server through the project's .mcp.json entry, its token header expanded from the agent's
# environment. The tool call and its result come back as the agent's blocks in "studio.state",
# and no file of the project holds the token.
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" coding-agent-tool-call-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example

# The token must come from the studio's server, not from the studio's own environment.
unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
cat > "$FAKE_CLAUDE_SCENARIO" <<'JSON'
{"turns": [{"steps": [
  {"mcpCall": {"server": "tovik-editor", "tool": "tovik_read_file", "arguments": {"path": "tovik/main.tovik"}}},
  {"answer": "I read the welcome screen."}
]}]}
JSON

# The agent's terminal output goes to the studio's console as text as well.
CLAUDE_BIN="$fake" TOVIK_AGENT_RAW_PTY=1 e2e_start_studio
e2e_wait_state 30 '"id":"claude","modelStatus":"ready"' "claude to be ready"
[ "$(e2e_ask "/hook?name=agent.send&text=Read%20the%20main%20screen")" = sent ] || e2e_fail "the message was not sent"

# The activity of the turn as its log lines come and go from the state's window, in order.
note_activity() {
  e2e_state_texts | jq -r '.agent.backends[] | select(.id == "claude") | .log[] | select(startswith("activity: "))' \
    >> "$e2e_work/activity.txt"
}
activity_in_order() {
  note_activity
  awk '!seen[$0]++' "$e2e_work/activity.txt" | tr '\n' ' ' |
    grep -q '^activity: sending activity: thinking activity: idle'
}
e2e_wait_until 40 "the turn's activity to go from sending through thinking to idle" activity_in_order

tool='mcp__tovik-editor__tovik_read_file'
state_holds() { e2e_state_texts | jq -e "$1" > /dev/null; }
called=".agent.backends[] | select(.id == \"claude\") | .toolBlocks | any(.name == \"$tool\" and
  .status == \"success\" and (.result // \"\" | contains(\"The welcome screen\")))"
e2e_wait_until 40 "the tool call and its result as the agent's blocks" state_holds "$called"

dumped() { jq -s -e "any(.[]; $1)" "$FAKE_CLAUDE_DUMP" > /dev/null; }
dumped '.event == "toolCall" and .failed == false and .missing == []' ||
  e2e_fail "the fake's tool call did not succeed: $(grep toolCall "$FAKE_CLAUDE_DUMP" || true)"
token=$(jq -rs '[.[] | select(.event == "start" and (.args | index("--session-id"))) | .env.TOVIK_MCP_TOKEN][0] // ""' \
  "$FAKE_CLAUDE_DUMP")
[ ${#token} -ge 32 ] || e2e_fail "the agent's process got no tool server token"
grep -qF 'Bearer ${TOVIK_MCP_TOKEN}' "$e2e_project/.mcp.json" || e2e_fail ".mcp.json does not name the token variable"
if grep -rlF -- "$token" "$e2e_project"; then e2e_fail "a project file holds the tool server token"; fi
grep -q '^\[pty\] .*auto mode on' "$e2e_log" || e2e_fail "the raw terminal log does not show the agent's screen"
grep -qF -- "$token" "$e2e_log" && e2e_fail "the studio's output holds the tool server token"
e2e_stop_studio
echo "The fake agent called tovik_read_file on the studio's tool server; the project holds no token; its terminal and activity were logged."
