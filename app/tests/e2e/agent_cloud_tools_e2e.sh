#!/usr/bin/env bash
# The agent's tools for the cloud, driven through the real studio's tool server as an outside
# agent calls them, under its own Xvfb, signed in against a loopback stand-in of the platform:
# tovik_find_projects lists the account's cloud-only project with its remote id and the state
# "cloud"; tovik_download_project asks the person first with a consent card naming the folder and
# writes nothing before; once "Download" is pressed the revision is written into that folder,
# linked to the cloud project, and opened; an unknown id is refused.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/lib.sh"
e2e_init "${1:-}" agent-cloud-tools
e2e_start_xvfb 1280x800
e2e_start_dbus

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# The cloud project's revision: the welcome example's manifest and page, served as blobs.
node -e 'const fs = require("fs"), crypto = require("crypto"), [source, out] = process.argv.slice(1);
  const files = ["project.json", "tovik/main.tovik"].map((path) => {
    const body = fs.readFileSync(source + "/examples/welcome/" + path, "utf8");
    return {path, body, sha256: crypto.createHash("sha256").update(body).digest("hex")};
  });
  const team = {orgId: "o-1", slug: "studio-team", name: "Studio team", ownerUserId: "u-7"};
  const routes = {
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{method: "GET", body: JSON.stringify([team])}],
  "/api/v1/organizations/o-1/projects": [{body: JSON.stringify([{projectId: "p-cloud", orgId: "o-1",
    slug: "cloud-shop", name: "Cloud shop", updatedAt: "2026-12-20T10:00:00Z"}])}],
  "/api/v1/projects/p-cloud/snapshots/current": [{body: JSON.stringify({revisionId: "r-3", revision: 3,
    files: files.map(({path, sha256}) => ({path, sha256}))})}],
  "/api/v1/projects/p-cloud/snapshots": [{body: JSON.stringify({items: [{revisionId: "r-3", revision: 3,
    committedAt: "2026-12-20T10:00:00Z"}]})}],
  };
  for (const file of files) routes["/api/v1/projects/p-cloud/blobs/" + file.sha256] = [{body: file.body}];
  fs.writeFileSync(out, JSON.stringify({routes}));' "$e2e_source" "$e2e_work/script.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
# The chat's back end is the HTTP agent at a local fake, so the consent card has a ready agent.
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
trap 'e2e_stop_pid "$fake_pid"; e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

e2e_copy_example
e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's tool server in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
agent_call() { python3 "$here/mcp_call.py" "$registry" "$e2e_studio_pid" "$@"; }
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'

echo "-- tovik_find_projects lists the cloud-only project"
found_cloud() {
  agent_call tovik_find_projects '{"query": "cloud"}' > "$e2e_work/found.txt" || return 1
  grep -Eq '^\| Cloud shop \|.*\| cloud \| `p-cloud` \|' "$e2e_work/found.txt"
}
e2e_poll 30 found_cloud || e2e_fail "tovik_find_projects did not list the cloud project: $(cat "$e2e_work/found.txt")"

echo "-- an unknown id is refused"
unknown=$(agent_call tovik_download_project '{"remoteProjectId": "p-none"}' || true)
grep -q 'no cloud project with id p-none' <<< "$unknown" || e2e_fail "an unknown id was not refused: $unknown"

echo "-- tovik_download_project asks first, then writes the named folder"
asked=$(agent_call tovik_download_project '{"remoteProjectId": "p-cloud"}') || e2e_fail "the download was refused: $asked"
e2e_wait_until 10 "the consent card in the chat" chat_holds \
  'any(.rows[]; .consent.act == "download" and .consent.decision == "")'
folder=$(e2e_state | jq -r '[.chat.rows[] | select(.consent.act == "download")][0].consent.path')
[ -n "$folder" ] && [ "$folder" != null ] || e2e_fail "the card names no folder"
[ ! -e "$folder" ] || e2e_fail "the folder $folder was written before the person agreed"
e2e_wait_until 10 "the card's buttons on screen" e2e_has_keyed chat.consent.allow
e2e_click_keyed chat.consent.allow
e2e_wait_until 30 "the revision to be written into $folder" test -f "$folder/tovik/main.tovik"
cmp -s "$e2e_source/examples/welcome/tovik/main.tovik" "$folder/tovik/main.tovik" ||
  e2e_fail "the page was not written as the revision holds it"
grep -qF '"p-cloud"' "$folder/project.json" || e2e_fail "the downloaded project is not linked to the cloud project"
project_is() { e2e_state | jq -e --arg path "$1" '.projectPath == $path' > /dev/null; }
e2e_wait_until 30 "the downloaded project to open" project_is "$folder"
e2e_stop_studio INT
echo "agent cloud tools e2e: passed"
