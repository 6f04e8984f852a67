#!/usr/bin/env bash
# What a local process without the token can do to the studio's own servers, and what the
# studio's children inherit from it. The real studio under its own Xvfb, with 4096 descriptors,
# on a copy of the fixture website, started with the HTTP agent's key in its environment:
# - no program it starts holds that key: the preview guest, the agents' headless browser, the
#   git engine, the preview's app window;
# - 1,000 connections to its tool server that each announce a 4 MiB body, then 1,000 to its
#   website preview announcing 16 MiB, held open together, are refused on their heads, leave
#   its memory within 50 MB of what it was before, and both servers answer afterwards.
#   studio_local_servers_e2e.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-local-servers
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"
git -C "$e2e_project" init -q
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 CHROME_EXECUTABLE="$here/../../tools/chromium_for_tests"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=secret-of-the-http-agent DEEPSEEK_BASE_URL=http://127.0.0.1:9
e2e_studio_prefix=(prlimit --nofile=4096:4096 --)
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
mcp_port=$(jq -r --argjson pid "$e2e_studio_pid" '.[] | select(.pid == $pid) | .mcpPort' "$registry")
agent_call() { node "$here/sdk_call.mjs" "$e2e_studio_pid" "$@"; }
action() { e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"; }

descendants() {
  local child
  for child in $(pgrep -P "$1" || true); do
    echo "$child"
    descendants "$child"
  done
}
# The programs below the studio now, one "pid command line" a line.
children() {
  local pid
  for pid in $(descendants "$e2e_studio_pid"); do
    [ -r "/proc/$pid/cmdline" ] && echo "$pid $(tr '\0' ' ' < "/proc/$pid/cmdline")"
  done
}
has_child() { grep -q -e "$1" <<< "$(children)"; }
# wait_child WHAT PATTERN: waits for a program below the studio; fails listing those there are.
wait_child() {
  local seconds=30
  for _ in $(seq $((seconds * 10))); do has_child "$2" && return 0; sleep 0.1; done
  e2e_fail "$1 does not run; below the studio: $(children)"
}
# Every program below the studio lacks the key; fails naming the first that has it.
check_children() {
  local pid rest
  while read -r pid rest; do
    if grep -q '^DEEPSEEK_APP_TOKEN=' <<< "$(tr '\0' '\n' < "/proc/$pid/environ" 2>/dev/null)"; then
      e2e_fail "$1: $rest holds the HTTP agent's key"
    fi
  done < <(children)
}

echo "-- the studio's children, none with the HTTP agent's key"
action preview:source:phone
wait_child "the preview guest" "--preview"
printf '<!doctype html><title>Inside</title><body>inside</body>' > "$e2e_project/inside.html"
agent_call tovik_browser_open "{\"url\": \"file://$e2e_project/inside.html\"}" > /dev/null ||
  e2e_fail "the agents' browser did not open"
agent_call tovik_git_status '{}' > /dev/null || true
wait_child "the agents' browser" "--remote-debugging"
wait_child "the git engine" tovik_git
check_children "with the guest, the agents' browser and the git engine"
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
web_port=$(e2e_hook preview.state | jq -r '.web.port')
action preview:window
e2e_wait_preview 30 '.web.appWindowProfile != ""' "the app window to start"
wait_child "the app window's browser" "--app="
check_children "with the app window"
# The page reaches the app window over the browser's own pipe: no ticket stands on its command line.
if grep -q "tovik_ticket" <<< "$(children | grep -- "--app=")"; then e2e_fail "the app window's command line holds a ticket"; fi
agent_call tovik_browser_close '{}' > /dev/null || e2e_fail "the agents' browser did not close"

rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$e2e_studio_pid/status"; }
# flood PORT PATH LENGTH WHAT: 1,000 tokenless announcements held together, each refused with
# 401, the studio's memory within 50 MB of before.
flood() {
  local before result
  before=$(rss_kb)
  result=$(python3 "$here/flood.py" "$e2e_studio_pid" "$1" "$2" "$3") || e2e_fail "the flood of $4 did not run"
  echo "   $4: $result (before: ${before} kB)"
  kill -0 "$e2e_studio_pid" 2>/dev/null || e2e_fail "the studio ended under the flood of $4"
  [ "$(jq -r '.answered["401"] // 0' <<< "$result")" = 1000 ] || e2e_fail "not every announcement to $4 was refused: $result"
  [ "$(jq -r --argjson before "$before" '.maxRssKb - $before < 51200' <<< "$result")" = true ] ||
    e2e_fail "the flood of $4 took more than 50 MB: $result, before ${before} kB"
}

echo "-- 1,000 tokenless announcements to each server"
flood "$mcp_port" "/tovik-mcp/message?sessionId=x" 4194304 "the tool server"
flood "$web_port" "/" 16777216 "the website preview"

echo "-- both still answer"
agent_call tovik_list_files '{}' > /dev/null || e2e_fail "the tool server no longer answers a tool call"
one_use=$(e2e_hook preview.ticket)
# A minute: on a loaded machine the server may still be shedding the floods; only a stuck one
# takes that long.
[ "$(curl -s -o /dev/null -w '%{http_code}' --max-time 60 "$one_use")" = 303 ] ||
  e2e_fail "the website preview no longer trades its one-use address"
e2e_stop_studio INT
echo "studio local servers e2e: passed"
