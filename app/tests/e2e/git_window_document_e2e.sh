#!/usr/bin/env bash
# The git window as an interface document in the real studio: under its own Xvfb, with a working
# copy of the studio's interface project (TOVIK_SHELL_DIR) that holds a "chrome/git/window"
# document naming "GitData" and "GitLanes". A click on the top bar's Git button shows the
# document instead of the native window; it lists the edited screen and the history with its
# lanes in the main colour; a message typed into its field and its Commit button make
# `git log -1` show the commit; "git:window" resizes it and a change row opens the file in the
# code editor, closing the window. (The session adds its lines to .gitignore, a change of its own;
# the coding agent's local settings are among the lines, so they are not one.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-document-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
project=$e2e_project
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
trap 'e2e_cleanup' EXIT

(cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
  git add -A && git commit -qm "Initial project" &&
  echo '// second' >> tovik/main.tovik && git commit -qam "Second screen line")

shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
mkdir -p "$shell/tovik/chrome/git"
cat > "$shell/tovik/chrome/git/window.tovik" <<'TOVIK'
Center
  SizedBox width: 900 height: 600
    Container key: gitDocument @branch: "" @state: "" @changes: 0 @changeCount: 0 @commits: 0 @commitCount: 0 @message: "" @window: 0
      #decoration color:{theme.colors.backgroundPage}
      #padding all 20
      GitData branch: $branch state: $state changes: $changes changeCount: $changeCount commits: $commits commitCount: $commitCount message: $message window: $window
        Column crossAxisAlignment: stretch spacing: 8
          Row spacing: 8
            Text key: gitDocBranch {"On " + branch + " · " + changeCount + " changed · " + commitCount + " commits"}
              #style fontSize: 14 color:{theme.colors.textPrimary}
            Spacer
            TextButton key: gitDocSize onPressed: {window["toggleAction"]}
              Text {window["maximized"] ? "Smaller" : "Larger"}
            TextButton key: gitDocClose onPressed: {window["closeAction"]}
              Text "Close"
          Repeat values: $changes
            @item
              TextButton onPressed: {changes[index]["fileAction"]}
                Text {"Changed " + changes[index]["path"]}
          TextField key: gitDocMessage value: $message
          TextButton key: gitDocCommit onPressed: (){ action("git:commit:" + message) }
            Text "Commit"
          Expanded
            ListView key: gitDocHistory
              Repeat values: $commits
                @item
                  Row crossAxisAlignment: center spacing: 6
                    SizedBox width: 42 height: 24
                      GitLanes mainColor: "#E5A04B" lane: {commits[index]["lane"]} edges: {commits[index]["edges"]} incoming: {commits[index]["incoming"]} columns: {commits[index]["columns"]} mainLane: {commits[index]["mainLane"]}
                    Text {commits[index]["subject"]}
TOVIK
export TOVIK_SHELL_DIR="$shell"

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
wait_state '.git.branch == "main"' "the git session to open the project's repository"

printf '\n// edited for the git document\n' >> "$project/tovik/main.tovik"
tap "key=topbar-git"
e2e_wait_state 30 '"chrome/git/window\.tovik":"markup"' "the Git button to show the git window document"
wait_state '.git.window == true' "the window to count as shown"
e2e_wait_until 30 "the document to show the branch and the counts" \
  e2e_found "text=On main · 2 changed · 2 commits"
e2e_wait_until 30 "the edited screen in the document's change list" e2e_found "text=Changed tovik/main.tovik"
e2e_wait_until 30 "the completed ignore lines in the change list" e2e_found "text=Changed .gitignore"
! e2e_found "text=Changed .claude/settings.local.json" > /dev/null ||
  e2e_fail "the agent's local settings are listed among the changes"

# The lanes of the history, the main lane in the document's main colour.
e2e_wait_until 30 "the document's history" e2e_found "key=gitDocHistory"
sleep 1
e2e_screenshot "$e2e_work/git-document.png"
python3 "$(dirname "$0")/png_colour_count.py" "$e2e_work/git-document.png" E5A04B 20 ||
  e2e_fail "the history shows no lanes in the main colour"

# Typed into the document's field and committed by its button.
tap "key=gitDocMessage"
e2e_type "Committed from the document"
tap "key=gitDocCommit"
e2e_wait_until 30 "the commit to reach the repository" \
  sh -c "[ \"\$(git -C '$project' log -1 --format=%s)\" = 'Committed from the document' ]"
git -C "$project" fsck --strict > /dev/null 2>&1 || e2e_fail "the repository does not pass git fsck"
e2e_wait_until 30 "the document to show the new history" e2e_found "text=On main · 0 changed · 3 commits"

tap "key=gitDocSize"
e2e_wait_until 15 "git:window to enlarge the window" e2e_found "text=Smaller"

# A change row opens its file in the code editor and closes the window.
printf '\n// edited again\n' >> "$project/tovik/main.tovik"
e2e_wait_until 30 "the later edit in the change list" e2e_found "text=Changed tovik/main.tovik"
tap "text=Changed tovik/main.tovik"
wait_state '.git.window == false' "the change row to close the window"
e2e_wait_state 15 '"rightTab":"code"' "the change row to open the code editor"
e2e_stop_studio INT
echo "the git window document showed the repository, drew its lanes, committed the typed message and opened a changed file."
