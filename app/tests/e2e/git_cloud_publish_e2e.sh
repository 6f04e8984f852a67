#!/usr/bin/env bash
# The commit after a cloud publish, in the real studio under its own Xvfb with our engine: a
# project linked to a cloud project, a repository git made and the git policy
# autoCommitOnCloudPublish; the account is restored from the preferences against a loopback
# stand-in of the platform. The sync button of the cloud corner (in the native top bar, which a
# broken working copy of the header document brings up; the header's own corner has no sync
# button) publishes the project as revision 1, and the git session then commits the changes as
# "Published to the cloud: 1". With the policy switched off in the git window, the next publish
# commits nothing.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-cloud-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES DBUS_SESSION_BUS_ADDRESS TOVIK_PLATFORM_API_URL
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
server_pid=
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
printf 'import nowhere\nText "broken"\n' > "$shell/tovik/chrome/studio_header.tovik"
export TOVIK_SHELL_DIR="$shell"
jq '.remote = {projectId: "cp-1"} | .git = {defaultBranch: "main", policy: {autoCommitOnCloudPublish: true}}' \
  "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com &&
  printf '.tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n.claude/settings.local.json\n' > .gitignore &&
  git add -A && git commit -qm "Initial project")

# The stored account, and a platform that takes the snapshot as revision 1 and then 2.
mkdir -p "$HOME/.local/share/tovik"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
jq -n --arg accounts "$accounts" '{platformAccounts: $accounts}' > "$HOME/.local/share/tovik/shared_preferences.json"
jq -n '{routes: {
  "/auth/me": [{body: ({id: "u-7", email: "me@example.com", status: "active"} | tojson)}],
  "/api/v1/organizations": [{body: ([{orgId: "o-1", slug: "team", name: "Team"}] | tojson)}],
  "/api/v1/projects/cp-1/snapshots:negotiate": [{body: ({revisionId: "rev-1", upload: []} | tojson)},
    {afterPath: "/api/v1/projects/cp-1/snapshots/rev-1:commit", body: ({revisionId: "rev-2", upload: []} | tojson)}],
  "/api/v1/projects/cp-1/snapshots/rev-1:commit": [{body: ({revisionId: "rev-1", revision: 1} | tojson)}],
  "/api/v1/projects/cp-1/snapshots/rev-2:commit": [{body: ({revisionId: "rev-2", revision: 2} | tojson)}]
}}' > "$e2e_work/script.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
subject() { git -C "$project" log -1 --format=%s; }
published() { [ "$(subject)" = "$1" ]; }

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main" and .git.policy.autoCommitOnCloudPublish == true' "the git session with the policy"
printf '\n// published to the cloud\n' >> "$project/tovik/main.tovik"
wait_state '.git.changes | index("tovik/main.tovik") != null' "the edit to be listed"
e2e_wait_until 30 "the corner's sync button" e2e_has_keyed toolbarSync
e2e_click_keyed toolbarSync
e2e_wait_until 60 "the publish to be committed" published "Published to the cloud: 1"
grep -q "tovik/main.tovik" <<< "$(git -C "$project" show --stat HEAD)" || e2e_fail "the commit after the publish lacks the edit"

# The policy switched off in the git window: the next publish commits nothing.
tap "key=topbar-git"
tap "key=gitDocPolicy-autoCommitOnCloudPublish"
wait_state '.git.policy.autoCommitOnCloudPublish == false' "the policy to be switched off"
tap "key=gitDocClose"
wait_state '.git.window | not' "Close to close the git window"
e2e_click_keyed toolbarSync
sync_done() { e2e_hook platform.sync | grep -q '"phase":"done","revisionLabel":"2"'; }
e2e_wait_until 30 "the second publish" sync_done
wait_state '.git.busy == ""' "the session to be idle after the publish"
published "Published to the cloud: 1" || e2e_fail "a publish was committed with the policy off: $(subject)"
jq -e '.git.policy.autoCommitOnCloudPublish == false' "$project/project.json" > /dev/null ||
  e2e_fail "project.json does not keep the switched policy"
e2e_stop_studio INT
echo "a cloud publish was committed while the policy asked for it, and not after it was switched off."
