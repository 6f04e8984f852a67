#!/usr/bin/env bash
# The HTTP agent in the real studio: on a copy of the example project that holds a session log
# and its "active" file, in direct mode with a token and the API at a local fake, the router's
# "deepseek" back end is ready with the two stored messages restored; the local back end is
# nowhere. A second start in direct mode without a token reports the agent's status as "error".
set -euo pipefail
source "$(dirname "$0")/../../../app/tests/e2e/lib.sh"
e2e_init "$1" deepseek-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

e2e_copy_example
sessions="$e2e_project/.tovik/deepseek/sessions"
mkdir -p "$sessions"
cat > "$sessions/ds_e2e.jsonl" <<'LOG'
{"v":1,"type":"meta","id":"ds_e2e","model":"deepseek-v4-flash","created":"2026-01-01T00:00:00.000Z","title":"Make the title bigger"}
{"v":1,"type":"msg","role":"user","content":"Make the title bigger"}
{"v":1,"type":"msg","role":"assistant","content":"Done: the title is 32 px now."}
LOG
printf 'ds_e2e' > "$sessions/active"

agent_of() { e2e_state | jq -c .agent; }
state_holds() { e2e_state | jq -e "$1" > /dev/null; }

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
e2e_start_studio
restored='.agent.first == "router" and .agent.backendIds == ["claude", "deepseek"] and
  (.agent.backends[] | select(.id == "deepseek") | .modelStatus == "ready" and .messageIds == ["r0", "r1"] and
   .sessionId == "ds_e2e")'
e2e_wait_until 30 "the restored deepseek session in studio.state" state_holds "$restored"
agent=$(agent_of)
echo "$agent" | grep -q '"local"' && e2e_fail "the local back end is reachable: $agent"
echo "$agent" | jq -e '.registered == ["AgentBackendRouter"]' > /dev/null || e2e_fail "unexpected agents: $agent"
e2e_stop_studio

unset DEEPSEEK_APP_TOKEN
e2e_start_studio
e2e_wait_until 30 "the unconfigured agent's error status" state_holds \
  '.agent.backends[] | select(.id == "deepseek") | .modelStatus == "error"'
e2e_stop_studio
echo "The studio restored the stored DeepSeek session, and reported the unconfigured agent as an error."
