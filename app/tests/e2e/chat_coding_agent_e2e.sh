#!/usr/bin/env bash
# The chat pane in the real studio with the coding agent at the fake program: a typed message's
# turn calls tovik_read_file and writes no text after it, so its tool row stays shown and ends
# "success"; the next turn proposes a plan, whose card is approved by a real click, and the
# agent's plan menu takes the choice; the terminal toggle shows the agent's own screen; the
# composer's model picker sets the agent's model, which it logs as "Model: " and the id.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-coding-agent-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project

unset TOVIK_MCP_TOKEN
export TOVIK_MCP_PORT=0
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
cat > "$FAKE_CLAUDE_SCENARIO" <<'JSON'
{"turns": [
  {"steps": [{"mcpCall": {"server": "tovik-editor", "tool": "tovik_read_file", "arguments": {"path": "tovik/main.tovik"}}}, {"idle": true}]},
  {"steps": [{"spinner": 1},
             {"record": {"type": "assistant", "message": {"content": [{"type": "tool_use", "id": "p1",
               "name": "ExitPlanMode", "input": {"plan": "## Tasks\n- Make the title bigger"}}]}}},
             {"delay": 300},
             {"menu": {"title": "Would you like to proceed?", "footer": "Enter to select · Esc to cancel",
                       "options": ["Yes, and use auto mode", "Yes, and manually approve edits", "Tell Claude what to change"]},
              "then": {"0": [{"answer": "The title is bigger."}]}}]}
]}
JSON
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
chat_holds() { e2e_state_texts | jq -e ".chat | $1" > /dev/null; }
say() {
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "$1"
  xdotool key Return
}

CLAUDE_BIN="$fake" e2e_start_studio
e2e_wait_until 30 "the chat to show the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'

echo "-- a typed message; the turn's tool call stays shown and ends in success"
say "Read the main screen"
e2e_wait_until 40 "the tool row ending success" chat_holds \
  'any(.rows[].blocks[]; .kind == "tools" and (.tools | any(.toolName | endswith("tovik_read_file")))
        and (.tools | all(.status == "success")) and .hidden == false)'
e2e_wait_until 20 "the turn to end" chat_holds '.phase == null and .sendState == "send"'

echo "-- the plan card, approved by a click"
say "Make a plan"
e2e_wait_until 40 "the plan card" chat_holds 'any(.rows[]; .plan.markdown == "## Tasks\n- Make the title bigger" and .plan.decision == "")'
e2e_wait_until 10 "the card's approve button on screen" e2e_has_keyed chat.plan.approve
[ -n "${E2E_SHOTS:-}" ] && { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/10-plan.png"; }
e2e_click_keyed chat.plan.approve
e2e_wait_until 20 "the plan approved" chat_holds 'any(.rows[]; .plan.decision == "approved")'
e2e_wait_until 40 "the agent to go on" chat_holds 'any(.rows[]; .role == "agent" and .text == "The title is bigger.")'
jq -s -e 'any(.[]; .event == "menu" and .choice == 0)' "$FAKE_CLAUDE_DUMP" > /dev/null ||
  e2e_fail "the plan menu did not take the approval: $(grep menu "$FAKE_CLAUDE_DUMP" || true)"
e2e_found text="Starting the work…" > /dev/null || e2e_fail "the approved card is not locked on screen"

echo "-- the terminal toggle shows the agent's own screen"
e2e_wait_until 10 "the terminal toggle on screen" e2e_has_keyed chat.terminal.toggle
e2e_click_keyed chat.terminal.toggle
e2e_wait_until 20 "the agent's screen in the pane" chat_holds \
  '.terminalOpen and (.terminalLines | any(startswith("❯")))'
e2e_wait_until 10 "the terminal view on screen" e2e_has_keyed chat.terminal
[ -n "${E2E_SHOTS:-}" ] && e2e_screenshot "$E2E_SHOTS/11-terminal.png"
e2e_click_keyed chat.terminal.toggle
e2e_wait_until 10 "the messages back" chat_holds '.terminalOpen == false'

echo "-- the composer's model picker chooses Opus, which the coding agent logs"
claude_holds() { e2e_state_texts | jq -e ".agent.backends[] | select(.id == \"claude\") | $1" > /dev/null; }
e2e_wait_until 10 "the model picker on screen" e2e_has_keyed chat.model
e2e_click_keyed chat.model
e2e_wait_until 10 "the picker's list of models" e2e_has_keyed chat.model.option.opus
[ -n "${E2E_SHOTS:-}" ] && e2e_screenshot "$E2E_SHOTS/12-models.png"
e2e_click_keyed chat.model.option.opus
e2e_wait_until 10 "the coding agent to take the model" claude_holds '.selectedModel == "opus"'
e2e_wait_until 10 "the \"Model: \" log line" claude_holds '.log | any(. == "config: Model: opus")'
e2e_stop_studio
echo "The coding agent's tool row stayed shown, its plan was approved on the card, its terminal showed in the pane, and the model picker's choice reached it."
