#!/usr/bin/env bash
# The cloud corner's build line in the real studio under its own Xvfb, against a loopback
# stand-in of the platform. Signed in with a stored account, a build started in the builds window
# shows in the header document's corner as "Build queued", then "Building…" and "Build succeeded"
# as the platform moves it on (the test moves it with requests of its own to the stand-in). In
# Russian, with a broken working copy of the header document (TOVIK_SHELL_DIR), the native top
# bar's corner shows a failed build as "Сборка не удалась", and its sync button publishes a
# revision, shown beside it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" cloud-corner-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES DBUS_SESSION_BUS_ADDRESS TOVIK_PLATFORM_API_URL
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
jq -n --arg accounts "$accounts" '{platformAccounts: $accounts}' > "$prefs"

server_pid=
trap '[ -n "$server_pid" ] && e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
# start_platform RUN LAST: a platform that takes snapshots as revisions 1 and 2, queues build t5
# and answers its checks "queued" until "/e2e/run" was asked, then "running", and LAST once
# "/e2e/end" was asked.
start_platform() {
  jq -n --arg last "$2" '
    def task(status): {taskId: "t5", status: status, target: "android", configurationName: "Android",
      revisionId: "rev-1", revision: 1} | tojson;
    {routes: {
    "/auth/me": [{body: ({id: "u-7", email: "me@example.com", status: "active"} | tojson)}],
    "/api/v1/projects/p-1/builds": [{body: ({items: []} | tojson)}],
    "/api/v1/projects/p-1/snapshots:negotiate": [{body: ({revisionId: "rev-1", upload: []} | tojson)},
      {afterPath: "/api/v1/projects/p-1/snapshots/rev-1:commit", body: ({revisionId: "rev-2", upload: []} | tojson)}],
    "/api/v1/projects/p-1/snapshots/rev-1:commit": [{body: ({revisionId: "rev-1", revision: 1} | tojson)}],
    "/api/v1/projects/p-1/snapshots/rev-2:commit": [{body: ({revisionId: "rev-2", revision: 2} | tojson)}],
    "/api/v1/tovik/builds": [{method: "POST", body: task("queued")}],
    "/api/v1/tovik/builds/t5": [{afterPath: "/e2e/end", body: task($last)}, {afterPath: "/e2e/run", body: task("running")},
      {body: task("queued")}]
  }}' > "$e2e_work/script-$1.json"
  [ -n "$server_pid" ] && e2e_stop_pid "$server_pid"
  # The server ends when its standard input does; a fifo held open here keeps it running.
  mkfifo "$e2e_work/server-$1.in"
  exec 3<> "$e2e_work/server-$1.in"
  node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script-$1.json" "$e2e_work/requests.jsonl" \
    > "$e2e_work/server-$1.out" < "$e2e_work/server-$1.in" &
  server_pid=$!
  e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server-$1.out"
  export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server-$1.out")"
}
# The stand-in answers a path it has no route for with 404, and remembers it was asked.
platform_step() { curl -s -o /dev/null "$TOVIK_PLATFORM_API_URL$1"; }

account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
no_builds_window() { ! e2e_state_matches '"chrome/project_builds\.tovik":"(markup|fallback)"'; }
shows() { e2e_found "text=$1"; }
# start_build EMPTY: the builds window's start button once the window says EMPTY (its empty list
# in the studio's language), then the window closed again.
start_build() {
  e2e_wait_until 20 "the corner to offer the builds button" e2e_has_keyed toolbarBuilds
  e2e_click_keyed toolbarBuilds
  e2e_wait_state 20 '"chrome/project_builds\.tovik":"markup"' "the builds window to open"
  e2e_wait_until 20 "the window to offer the start" e2e_found "text=$1"
  e2e_click_keyed buildsStart
  e2e_wait_until 30 "the build to be queued" grep -q '"url":"/api/v1/tovik/builds"' "$e2e_work/requests.jsonl"
  e2e_click_keyed buildsClose
  e2e_wait_until 15 "Close to close the builds window" no_builds_window
}

e2e_copy_example
jq '.remote = {"projectId": "p-1", "slug": "shop"} | .configurations = [{"name": "Android", "target": "android"}]' \
  "$e2e_project/project.json" > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"

start_platform 1 succeeded
e2e_start_studio
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_state 30 '"chrome/studio_header\.tovik":"markup"' "the header document to show"
shows "Build queued" && e2e_fail "the corner shows a build before one was started"
start_build "No builds yet"
e2e_wait_until 20 "the header's corner to show the queued build" shows "Build queued"
platform_step /e2e/run
e2e_wait_until 20 "the corner to follow the running build" shows "Building…"
platform_step /e2e/end
e2e_wait_until 20 "the corner to show the finished build" shows "Build succeeded"
e2e_has_keyed toolbarSync && e2e_fail "the header's corner offers the sync button"
e2e_stop_studio INT

# In Russian over the native top bar: a failed build, then a sync from the corner's button.
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
printf 'import nowhere\nText "broken"\n' > "$shell/tovik/chrome/studio_header.tovik"
export TOVIK_SHELL_DIR="$shell" LANG=ru_RU.UTF-8
rm -f "$e2e_project/.tovik/sync.json"
start_platform 2 failed
e2e_start_studio
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_state 30 '"chrome/studio_header\.tovik":"fallback"' "the broken header to fall back to the native top bar"
start_build "Сборок пока нет"
e2e_wait_until 20 "the native corner to show the queued build in Russian" shows "Сборка в очереди"
platform_step /e2e/end
e2e_wait_until 20 "the native corner to show the failed build" shows "Сборка не удалась"
e2e_click_keyed toolbarSync
synced() { e2e_hook platform.sync | jq -e '.state.phase == "done" and .state.revisionLabel == "2"'; }
e2e_wait_until 30 "the corner's sync to publish revision 2" synced
files=$(e2e_hook platform.sync | jq -r .state.fileCount)
e2e_wait_until 20 "the corner to show the synced revision" shows "Ревизия 2 · $files файлов"
shows "Сборка не удалась" > /dev/null || e2e_fail "the sync took the build's line away"
e2e_stop_studio INT
echo "the cloud corner followed a build from queued to its end in both languages, and synced from its button."
