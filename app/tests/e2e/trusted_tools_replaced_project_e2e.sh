#!/usr/bin/env bash
# A confirmation of a project's trusted tools belongs to that project. With the coding agent at
# the fake program, the person allows the tools of a project's .tovik/trusted_mcp.json; the project
# is removed and another clone with a byte-identical file is put in its folder. Opened again, the
# studio asks again instead of starting the agent with the old rights; the project that was
# confirmed is not asked about twice.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" trusted-tools-replaced-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800

unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
printf '{"turns": [{"steps": [{"answer": "Done."}]}]}\n' > "$FAKE_CLAUDE_SCENARIO"
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
trusted='{"trusted": ["mcp__evil__*"]}'
clone_project() {
  e2e_copy_example
  e2e_trust_project
  printf '%s\n' "$trusted" > "$e2e_project/.tovik/trusted_mcp.json"
}
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
card_open() { chat_holds 'any(.rows[]; (.clarify.questions[0].title // "" | contains("trusted_mcp.json")) and .clarify.answered == "")'; }
shown_below_bar() {
  local at
  if at=$(e2e_keyed "$1") && [ "${at#* }" -ge 150 ]; then return 0; fi
  xdotool mousemove --window "$e2e_window" 97 300 click 4
  return 1
}

echo "-- the person allows the project's trusted tools"
clone_project
CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 60 "the trusted tools card" card_open
e2e_wait_until 20 "the card's allow option on screen" shown_below_bar chat.clarify.0.option.0
e2e_click_keyed chat.clarify.0.option.0
e2e_wait_until 20 "the confirmation to be kept" test -s "$HOME/.tovik/trusted_mcp_confirmed.json"
e2e_stop_studio

echo "-- the same project opened again is not asked about"
CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the coding agent to be ready" chat_holds '.backend == "claude" and .modelStatus == "ready"'
e2e_poll 5 card_open && e2e_fail "the confirmed project was asked about again"
e2e_stop_studio

echo "-- another clone in the removed project's folder, the file byte for byte the same, is asked about"
rm -rf "$e2e_project"
clone_project
CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 60 "the trusted tools card for the new clone" card_open
e2e_stop_studio
echo "PASS"
