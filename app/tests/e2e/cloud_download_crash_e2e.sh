#!/usr/bin/env bash
# A cloud download that a crash cuts leaves no half project. In the real studio under its own Xvfb,
# signed in against a loopback stand-in of the platform, the Projects screen's Download of a
# 42-file project is killed (SIGKILL) while file 23 is on its way: nothing under the projects
# folder looks like the project. The next start clears what the cut download left, and the next
# Download writes the whole project under the project's own name, not under "<name>_2".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" cloud-download-crash
e2e_start_xvfb 1280x800

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# The revision: the welcome example's manifest and page and 40 data files; the 23rd file's blob
# does not come the first time it is asked for.
node -e 'const fs = require("fs"), crypto = require("crypto"), [source, out] = process.argv.slice(1);
  const files = ["project.json", "tovik/main.tovik"].map((path) => ({path,
    body: fs.readFileSync(source + "/examples/welcome/" + path, "utf8")}));
  for (let i = 1; i <= 40; ++i) files.push({path: `data/notes/note-${String(i).padStart(2, "0")}.txt`,
                                            body: `Note ${i} of the cloud shop.\n`});
  for (const file of files) file.sha256 = crypto.createHash("sha256").update(file.body).digest("hex");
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
  routes["/api/v1/projects/p-cloud/blobs/" + files[22].sha256].unshift({hang: true});
  fs.writeFileSync(out, JSON.stringify({routes}));
  fs.writeFileSync(out + ".hung", files[22].sha256);' "$e2e_source" "$e2e_work/script.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME")
projects="$documents/TovikProjects"
[ -d "$documents" ] || projects="$HOME/TovikProjects"
hung=$(cat "$e2e_work/script.json.hung")
route_is() { e2e_hook studio.state | jq -e --arg route "$1" '.route == $route' > /dev/null; }
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
blob_asked() { grep -q "/blobs/$hung" "$e2e_work/requests.jsonl"; }
# Everything under the projects folder, hidden entries too, one path a line.
listing() { (cd "$projects" 2> /dev/null && find . -mindepth 1 | sort) || true; }
start_product() {
  e2e_start_product
  e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
  e2e_click_keyed navProjects
  e2e_wait_until 30 "the cloud project's Download" e2e_has_keyed projectDownload-p-cloud
}

echo "-- killed while file 23 of 42 is on its way"
start_product
e2e_click_keyed projectDownload-p-cloud
e2e_wait_until 30 "the download to reach file 23" blob_asked
kill -KILL "$e2e_studio_pid"
wait "$e2e_studio_pid" 2> /dev/null || true
e2e_studio_pid=
[ ! -e "$projects/cloud-shop/project.json" ] && [ -z "$(ls -A "$projects/cloud-shop" 2> /dev/null)" ] ||
  e2e_fail "the cut download left a half project: $(listing)"

echo "-- the next start clears what the cut download left; Download writes the whole project under its name"
start_product
e2e_wait_until 30 "the cut download's leftovers to go" eval '[ -z "$(listing)" ]'
e2e_click_keyed projectDownload-p-cloud
e2e_wait_until 60 "the downloaded project to open in the studio" route_is /studio
# What the studio adds on opening a project (its own dot folders) is not the revision's.
[ "$(cd "$projects/cloud-shop" && find . -type f -not -path '*/.*' | wc -l)" -eq 42 ] ||
  e2e_fail "the project was not written whole: $(listing)"
[ "$(e2e_state | jq -r .projectPath)" = "$projects/cloud-shop" ] ||
  e2e_fail "the download did not land under the project's own name: $(listing)"
[ "$(ls -A "$projects")" = cloud-shop ] || e2e_fail "something beside the project stayed: $(listing)"
e2e_stop_studio INT
echo "PASS"
