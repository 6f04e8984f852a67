#!/usr/bin/env bash
# The recipe library of the real studio, under its own Xvfb with the HTTP agent as back end and a
# loopback artifact store: the studio starts on the pack this build installs (version 1) and takes
# the highest whole-numbered "knowledge"/"editor" version of the store's stable channel above it
# (although the studio follows another update channel); a version whose file does not match its digest is never
# used. An outside agent's documentation question then finds the library's recipe.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-tools-knowledge-store
server_pid=
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example

pack='{"recipes/lists.md": "# Lists\n\n## Long lists\n\nA long list scrolls lazily, one screen at a time.\n"}'
printf '%s' "$pack" > "$e2e_work/pack.json"
node -e 'const [digest] = process.argv.slice(1); const entry = (version, sha256) => ({category: "knowledge",
  id: "editor", version, sha256, sources: [{url: `{{origin}}/files/${version}/knowledge.json`}]});
  process.stdout.write(JSON.stringify({routes: {
  "/manifests/stable/index.json": [{body: JSON.stringify({schema: 2, artifacts: [
    entry("2", digest), entry("3", digest), entry("x9", digest)]})}],
  "/manifests/beta/index.json": [{body: JSON.stringify({schema: 2, artifacts: [entry("4", digest)]})}],
  "/files/3/knowledge.json": [{bodyFile: process.argv[2]}]}}))' \
  "$(sha256sum "$e2e_work/pack.json" | cut -d' ' -f1)" "$e2e_work/pack.json" > "$e2e_work/store.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/store.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
e2e_wait_until 20 "the store stand-in to listen" grep -q listening "$e2e_work/server.out"

unset LANGUAGE LC_ALL LC_MESSAGES DEEPSEEK_APP_TOKEN DEEPSEEK_BASE_URL DEEPSEEK_PROXY_URL TOVIK_EDITOR_KNOWLEDGE_DIR
export LANG=en_US.UTF-8 TOVIK_MCP_PORT=0 DEEPSEEK_MODE=direct TOVIK_UPDATE_CHANNEL=beta
export TOVIK_STORE_MANIFESTS_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")/manifests"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
e2e_wait_until 30 "the library taken from the store" grep -qF '[knowledge] библиотека обновлена из стора до 3' "$e2e_log"
! grep -qF '[knowledge] вшитый пакет' "$e2e_log" || e2e_fail "the installed pack was not read"
fetched=$(jq -r 'select(.url | startswith("/files/")) | .url' "$e2e_work/requests.jsonl" | sort -u)
[ "$fetched" = "/files/3/knowledge.json" ] || e2e_fail "the store's files fetched: $fetched"

echo "-- an outside agent's question finds the library's recipe"
agent_call() { node "$here/sdk_call.mjs" "$e2e_studio_pid" "$@"; }
ticket=$(agent_call tovik_knowledge_begin '{"question": "how do long lists scroll?"}') || e2e_fail "no ticket: $ticket"
hits=$(agent_call tovik_knowledge_grep "{\"ticket\": \"$ticket\", \"query\": \"scrolls lazily\"}") ||
  e2e_fail "the search failed: $hits"
grep -q 'library/recipes/lists.md' <<< "$hits" || e2e_fail "the library's recipe was not found: $hits"

e2e_stop_studio INT
echo "agent tools knowledge store e2e: passed"
