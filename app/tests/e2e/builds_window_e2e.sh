#!/usr/bin/env bash
# The builds window in the real studio under its own Xvfb, against a loopback stand-in of the
# platform: signed in with a stored account, the header document's cloud corner shows the builds
# button, which opens the window as the document "chrome/project_builds" listing the linked
# project's builds by revision; a tap opens a revision's builds, Resize and Close work, and when
# the platform asks for a subscription its plans button leaves for the billing settings.
# With a broken working copy of that document (TOVIK_SHELL_DIR) the same button opens the native
# builds view, whose rows, details and Close work too. Unlinked, the window links the project
# through the platform link dialog, past a taken slug.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" builds-e2e
e2e_start_xvfb 1280x800

# The account's tokens, stored as plain JSON; the studio protects them on first read.
prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# start_platform RUN REFUSE: a platform stand-in whose history lists three builds, and from the
# fifth load on refuses them for want of a subscription when REFUSE is "refuse" (the studio
# loads them on sign-in and at each opening of the window).
server_pid=
trap '[ -n "$server_pid" ] && e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
start_platform() {
  node -e '
    const task = (id, status, revision) => ({taskId: id, status, target: "android", configurationName: "Android",
      revisionId: "r" + revision, revision, createdAt: "2026-01-02T03:04:05Z"});
    const history = {body: JSON.stringify({items: [task("t1", "failed", 3), task("t2", "succeeded", 3),
      task("t0", "succeeded", 2)]})};
    const refusal = {status: 402, body: JSON.stringify({code: "subscription_required", title: "Payment required"})};
    const team = {orgId: "o-1", slug: "studio-team", name: "Studio team"};
    const conflict = {method: "POST", ownTurns: true, status: 409, body: JSON.stringify({code: "slug_conflict"})};
    process.stdout.write(JSON.stringify({routes: {
    "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
    "/api/v1/projects/p-1/builds": process.argv[1] === "refuse" ? [history, history, history, history, refusal] : [history],
    "/api/v1/projects/p-9/builds": [{body: JSON.stringify({items: []})}],
    "/api/v1/organizations": [{body: JSON.stringify([team])}],
    // No projects listed, however often the studio lists them; the first creation meets a taken
    // slug and the second passes.
    "/api/v1/organizations/o-1/projects": [{method: "GET", body: "[]"}, conflict,
      {method: "POST", ownTurns: true, status: 201, body: JSON.stringify({projectId: "p-9", orgId: "o-1", slug: "welcome-2", name: "welcome"})}],
  }}))' "$2" > "$e2e_work/script-$1.json"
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
start_platform 1 refuse

# The example, linked to the cloud project p-1 and built for Android.
e2e_copy_example
jq '.remote = {"projectId": "p-1", "slug": "shop"} | .configurations = [{"name": "Android", "target": "android"}]' \
  "$e2e_project/project.json" > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"

builds_window='"chrome/project_builds\.tovik":"(markup|fallback)"'
no_builds_window() { ! e2e_state_matches "$builds_window"; }
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
tap_found() {
  local at
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_state 30 '"chrome/studio_header\.tovik":"markup"' "the header document to show"
e2e_wait_until 20 "the header's cloud corner to offer the builds button" e2e_has_keyed toolbarBuilds
e2e_has_keyed toolbarAccount && e2e_fail "the header's corner shows the account menu"
e2e_click_keyed toolbarBuilds
e2e_wait_state 20 '"chrome/project_builds\.tovik":"markup"' "the builds button to open the builds document"
e2e_wait_until 20 "the window to list revision 3 with its worst status" e2e_found "text=▸ Revision 3 · 2 builds · failed"
e2e_found "text=▸ Revision 2 · 1 build · succeeded" > /dev/null || e2e_fail "revision 2 has no group row"
grep -q '"url":"/api/v1/projects/p-1/builds"' "$e2e_work/requests.jsonl" ||
  e2e_fail "the window did not load the project's builds"
tap_found "text=▸ Revision 3 · 2 builds · failed"
e2e_wait_until 15 "the revision's two builds to open under it" e2e_found "text=4 rows"
e2e_found "text=Download artifact" > /dev/null || e2e_fail "the succeeded build offers no download"
e2e_click_keyed buildsSize
# The click reaches the window through the X server, a moment after it is sent.
maximized() { grep -q '"maximized":true' <<< "$(e2e_hook builds.session)"; }
e2e_wait_until 15 "Resize to maximise the window" maximized
e2e_click_keyed buildsClose
e2e_wait_until 15 "Close to close the builds window" no_builds_window
# A second opening starts at normal size and keeps the opened revision.
e2e_click_keyed toolbarBuilds
e2e_wait_until 20 "the window to open again with the revision open" e2e_found "text=4 rows"
grep -q '"maximized":false' <<< "$(e2e_hook builds.session)" || e2e_fail "the window opened maximised again"
# The platform now wants a subscription: a reload offers the plans, which leave for billing.
for _ in 1 2 3 4 5; do
  e2e_has_keyed buildsPay && break
  e2e_click_keyed buildsReload
  e2e_poll 3 e2e_has_keyed buildsPay || true
done
e2e_wait_until 10 "the refused reload to offer the plans" e2e_has_keyed buildsPay
e2e_found "text=Builds need a paid plan. Pay for a subscription to build and publish this project." > /dev/null ||
  e2e_fail "the window does not say a plan is needed"
e2e_click_keyed buildsPay
e2e_wait_until 15 "Open plans to close the builds window" no_builds_window
# The report names the route's path; the billing section is its query.
e2e_wait_state 15 '"route":"/settings"' "Open plans to leave for the settings screen"
e2e_stop_studio INT

# A working copy whose builds document imports a document that is not there.
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
printf 'import nowhere\nText "broken"\n' > "$shell/tovik/chrome/project_builds.tovik"
export TOVIK_SHELL_DIR="$shell"
start_platform 2 list
e2e_start_studio
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_until 20 "the header's cloud corner to offer the builds button" e2e_has_keyed toolbarBuilds
e2e_click_keyed toolbarBuilds
e2e_wait_state 20 '"chrome/project_builds\.tovik":"fallback"' "the broken document to fall back to the native view"
e2e_wait_until 10 "the document's failure line" e2e_file_holds "$e2e_log" \
  '\[chrome\] chrome/project_builds\.tovik: не найден импорт `chrome/nowhere` — показан нативный экран'
e2e_wait_until 20 "the native view to list the builds" e2e_has_keyed buildRow-t1
e2e_found "text=Project builds" > /dev/null || e2e_fail "the native view has no title"
e2e_click_keyed buildRow-t2
e2e_wait_until 10 "the details of the succeeded build" e2e_found "text=Succeeded"
e2e_has_keyed buildDownload || e2e_fail "the succeeded build's details offer no download"
e2e_click_keyed buildsNew
e2e_wait_until 10 "New build to show the new build pane" e2e_found "text=Configuration"
e2e_click_keyed buildsClose
e2e_wait_until 15 "the native Close to close the window" no_builds_window
e2e_stop_studio INT

# Unlinked, the document's link button leads through the link dialog: the form takes the folder's
# name, a taken slug offers the next one, and the created project is linked and listed.
unset TOVIK_SHELL_DIR
jq 'del(.remote)' "$e2e_project/project.json" > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
start_platform 3 link
e2e_start_studio
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_until 20 "the header's cloud corner to offer the builds button" e2e_has_keyed toolbarBuilds
e2e_click_keyed toolbarBuilds
e2e_wait_until 20 "the unlinked window to say so" e2e_found "text=Link the project to the cloud to build it"
e2e_click_keyed buildsLink
e2e_wait_until 20 "the link dialog to list the organisation's projects" e2e_found "text=No projects in this organization yet."
e2e_click_keyed linkNew
e2e_wait_until 10 "the form to take the folder's name" e2e_found "text=Address: welcome · cannot be changed later"
e2e_click_keyed linkCreate
e2e_wait_until 15 "the taken slug to offer the next one" e2e_found "text=Taken — use welcome-2"
e2e_found "text=A project with this slug already exists" > /dev/null || e2e_fail "the conflict is not explained"
e2e_click_keyed linkSuggestion
e2e_wait_until 10 "the suggestion to fill the slug" e2e_found "text=Address: welcome-2 · cannot be changed later"
e2e_click_keyed linkCreate
e2e_wait_file 15 "$e2e_project/project.json" '"projectId": *"p-9"' "the created project to be linked into project.json"
e2e_wait_file 15 "$e2e_project/.tovik/sync.json" '^\{\}$' "the link to empty the sync marker"
e2e_wait_until 20 "the window to load the linked project's builds" e2e_found "text=No builds yet"
grep '"method":"POST"' "$e2e_work/requests.jsonl" | tail -1 | grep -q 'welcome-2' ||
  e2e_fail "the second creation did not take the suggestion"
e2e_click_keyed buildsClose
e2e_wait_until 15 "Close to close the builds window" no_builds_window
e2e_stop_studio INT
echo "The builds window passed: opened from the header's cloud corner, its document's rows, size and plans, the native view's list, details and new build pane, the link dialog."
