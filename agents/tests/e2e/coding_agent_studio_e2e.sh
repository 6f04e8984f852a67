#!/usr/bin/env bash
# The studio with the coding agent at the fake program: on a copy of the example project whose
# session registry names a conversation with a transcript, "studio.state" shows "claude" active
# and ready with the replayed messages, and the fake's dump holds the --version and --help probes
# and no HTTP agent secret. Then, with CLAUDE_BIN at a missing file and no agent on PATH,
# "claude" is "error".
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" coding-agent-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example

session=3f2a9c1e-5b7d-4e8f-9a0b-1c2d3e4f5a6b
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" FAKE_CLAUDE_DUMP="$e2e_work/fake-dump.jsonl"
export DEEPSEEK_APP_TOKEN=secret-of-the-http-agent
key=$(realpath "$e2e_project" | sed 's/[^A-Za-z0-9-]/-/g')
mkdir -p "$CLAUDE_CONFIG_DIR/projects/$key" "$e2e_project/.tovik/claude-session"
cat > "$CLAUDE_CONFIG_DIR/projects/$key/$session.jsonl" <<JSONL
{"type":"user","message":{"role":"user","content":"Make the title blue"}}
{"type":"assistant","message":{"model":"claude-sonnet-4-5","content":[{"type":"text","text":"The title is blue now."}],"stop_reason":"end_turn","usage":{"output_tokens":7}}}
JSONL
cat > "$e2e_project/.tovik/claude-session/sessions.json" <<JSON
{"version": 1, "activeSessionId": "$session", "sessions": [{"id": "$session", "title": "Blue title",
 "createdAt": "2026-12-01T10:00:00.000", "updatedAt": "2026-12-01T10:05:00.000", "messageCount": 2}]}
JSON

CLAUDE_BIN="$fake" e2e_start_studio
claude_ready='"agent":\{[^}]*"active":"claude".*"id":"claude","modelStatus":"ready","messages":2'
e2e_wait_state 30 "$claude_ready" "claude to be active and ready with the two replayed messages"
grep -q '"id":"local"' <<< "$(e2e_state)" && e2e_fail "a local back end is routed"
e2e_state_matches '"backendIds":\["claude","deepseek"\]' || e2e_fail "the router is not over claude and deepseek"
dumped() { jq -s -e "any(.[]; $1)" "$FAKE_CLAUDE_DUMP" > /dev/null; }
dumped '.event == "start" and .args == ["--version"]' || e2e_fail "the fake was not probed with --version"
dumped '.event == "start" and .args == ["--help"]' || e2e_fail "the fake was not probed with --help"
dumped '.env.DEEPSEEK_APP_TOKEN != null' && e2e_fail "a run of the agent's program saw the HTTP agent's secret"
dumped '.env.CLAUDE_CONFIG_DIR == env.CLAUDE_CONFIG_DIR' || e2e_fail "the agent's program did not get CLAUDE_CONFIG_DIR"
e2e_stop_studio

CLAUDE_BIN="$e2e_work/no-such-agent" PATH=/usr/bin:/bin e2e_start_studio
e2e_wait_state 30 '"id":"claude","modelStatus":"error"' "claude to be in error without an executable"
e2e_stop_studio
echo "The studio ran the coding agent at the fake: ready with the replayed session, error without one."
