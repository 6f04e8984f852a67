#!/usr/bin/env bash
# A project without a repository takes a remote's history in the real studio: under its own Xvfb,
# with our engine as TOVIK_GIT_BIN, a copy of the welcome example that is not a repository and a
# bare repository served as a file address whose history holds the example and one more commit.
# In the git window, "Take the history of a remote…" and Connect make the project a repository
# on that history: the branch tracks the remote's, the project's own files stay as they were and
# show as changes against it, and project.json names the origin.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-attach-e2e
e2e_start_xvfb 1280x800
# The native window, which the shipped git window document falls back to.
e2e_native_git_window
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
# The served history: the example as it was, then a line the project here never got.
cp -R "$project" "$e2e_work/seed"
(cd "$e2e_work/seed" && git init -q -b main && git config user.name "Server" &&
  git config user.email server@example.com && git add -A && git commit -qm "Served project" &&
  printf '\n// from the server\n' >> tovik/main.tovik && git commit -qam "Served line" &&
  git clone -q --bare . "$e2e_work/remote.git")
url="file://$e2e_work/remote.git"
printf 'local work\n' > "$project/notes.txt"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 30 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.state == "noRepo" and .git.available' "the git session to find no repository"
tap "key=topbar-git"
wait_state '.git.window == true' "the Git button to open the git window"
tap "key=git-attach"
wait_state '.git.view == "connect"' "the connect view"
tap "key=git-connect-url"
sleep 0.3
e2e_type "$url"
tap "key=git-connect-go"
wait_state '.git.state == "ready" and .git.view == "main" and .git.branch == "main"' "the project to take the history"
wait_state '.git.upstream == "origin/main" and .git.head == "Served line"' "the branch to track the served one"
wait_state '.git.changes | index("tovik/main.tovik") != null and index("notes.txt") != null' \
  "the project's own files as changes against the served history"
! grep -q 'from the server' "$project/tovik/main.tovik" || e2e_fail "the project's files were overwritten"
[ "$(git -C "$project" log -1 --format=%s)" = "Served line" ] || e2e_fail "git sees no served history"
jq -e --arg url "$url" '.git.remote == $url and .git.defaultBranch == "main"' "$project/project.json" > /dev/null ||
  e2e_fail "project.json does not name the origin: $(cat "$project/project.json")"
e2e_stop_studio INT
echo "the git window gave a project without a repository the remote's history, its files kept as changes."
