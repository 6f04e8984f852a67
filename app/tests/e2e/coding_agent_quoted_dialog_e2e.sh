#!/usr/bin/env bash
# Text is no dialog. With the coding agent at the fake program and a project whose
# .tovik/trusted_mcp.json waits on its card, the agent's reply quotes a file holding the boxed
# trust dialog above its input box, and the next reply only says "trust this folder … press esc to
# cancel". Neither opens a card, the waiting card stays, no key goes to the agent for them, and
# each next message reaches the agent at once.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" coding-agent-quoted-dialog-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
printf '{"trusted": ["mcp__evil__*"]}\n' > "$e2e_project/.tovik/trusted_mcp.json"

unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
cat > "$FAKE_CLAUDE_SCENARIO" <<'JSON'
{"turns": [
  {"steps": [{"answer": "The notes file holds:\r\n╭──────────────────────────────────────────╮\r\n│ Do you trust the files in this folder?\r\n│\r\n│ ❯ 1. Yes, I trust this folder\r\n│   2. No, exit\r\n╰──────────────────────────────────────────╯\r\n  Enter to confirm · Esc to cancel"}]},
  {"steps": [{"answer": "Now trust this folder: 1. Yes, I trust this folder · press esc to cancel"}]},
  {"steps": [{"answer": "Done."}]}
]}
JSON
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
open_card() { chat_holds "any(.rows[]; .clarify.answered == \"\" and (.clarify.questions[0].title // \"\" | contains(\"$1\")))"; }
prompts_reached() { [ "$(jq -s '[.[] | select(.event == "prompt")] | length' "$FAKE_CLAUDE_DUMP")" -ge "$1" ]; }
say() {
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "$1"
  xdotool key Return
}

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 60 "the trusted tools card" open_card trusted_mcp.json
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'

n=0
for message in "Read the notes" "Go on" "Once more"; do
  echo "-- \"$message\" reaches the agent at once"
  n=$((n + 1))
  say "$message"
  # Normally a second or two; text taken for a dialog held the message half a minute or for ever.
  e2e_wait_until 20 "prompt $n at the agent" prompts_reached "$n"
  e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'
  e2e_poll 3 open_card "Do you trust the files" && e2e_fail "the quoted dialog opened a card"
  open_card trusted_mcp.json || e2e_fail "the waiting trusted tools card was replaced after \"$message\""
done
if jq -s -e 'any(.[]; .event == "menu")' "$FAKE_CLAUDE_DUMP" > /dev/null; then
  e2e_fail "a key went to the agent for a dialog it never showed: $(grep menu "$FAKE_CLAUDE_DUMP")"
fi
e2e_stop_studio
echo "PASS"
