#!/usr/bin/env bash
# The git window document the studio ships, in the real studio under its own Xvfb with our
# engine, on a feature branch of a repository git made whose origin is a bare repository: the
# user names the author, folds and opens a changed screen's lines, opens its pictures full size
# and steps through them, undoes its hunk, discards a new file (asked first), looks at a commit's
# files, deletes a branch, lands the feature branch on main (main pulled first, the branch removed
# here and on the server) and syncs main with its origin. Then a project that came without its
# repository but names its remote opens needing a connection, shows the git window by itself and
# takes the remote's history.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-flow-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
remote="$e2e_work/remote.git"
url="file://$remote"
# The fixture's commits name their author; the repository itself has none.
fixture=(-c user.name=Fixture -c user.email=fixture@example.com)
git init -q --bare -b main "$remote"
jq --arg url "$url" '.git = {remote: $url, defaultBranch: "main"}' "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
(cd "$project" && git init -q -b main &&
  printf '.tovik/\n.claude/skills/tovik-*/\n.claude/rules/tovik-*.md\n.claude/agents/tovik-*.md\n.mcp.json\n.claude/settings.local.json\n' > .gitignore &&
  git add -A && git "${fixture[@]}" commit -qm "Initial project" &&
  git remote add origin "$url" && git push -q -u origin main && git branch old-idea &&
  git checkout -qb feature/header && printf 'Text "Header"\n' > tovik/header.tovik && git add -A &&
  git "${fixture[@]}" commit -qm "Header screen" && git push -q -u origin feature/header)
# Meanwhile main moves on at the origin.
git clone -q "$url" "$e2e_work/other"
(cd "$e2e_work/other" && echo 'remote notes' > remote.txt && git add remote.txt &&
  git "${fixture[@]}" commit -qm "Remote line" && git push -q origin main)

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
confirm() {
  wait_state ".git.pending == \"$1\"" "the window to ask before $2"
  tap "key=gitDocConfirm"
  wait_state '.git.pending == null and .git.busy == ""' "$2 to be done"
}
screen="tovik/main.tovik"

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "feature/header" and .git.remote != ""' "the git session to open the feature branch"
tap "key=topbar-git"
e2e_wait_state 30 '"chrome/git/window\.tovik":"markup"' "the Git button to show the shipped git window document"
wait_state '.git.window == true' "the window to count as shown"

# The author, asked for once.
wait_state '.git.authorKnown == false' "the repository without an author"
tap "key=gitDocAuthorName"
e2e_type "Studio Tester"
tap "key=gitDocAuthorEmail"
e2e_type "tester@example.com"
tap "key=gitDocAuthorSave"
wait_state '.git.authorKnown == true' "the author to be kept"
[ "$(git -C "$project" config user.email)" = tester@example.com ] || e2e_fail "the repository has no author"

# A changed screen's lines, folded and opened again.
printf '\n// edited in the git window test\n' >> "$project/$screen"
printf 'draft notes\n' > "$project/notes.txt"
wait_state ".git.lines[\"$screen\"] == \"ready\" and (.git.changes | index(\"notes.txt\") != null)" \
  "the edit and the new file with their lines"
e2e_wait_until 30 "the hunk's undo button" e2e_found "key=gitDocUndo-0-$screen"
tap "key=gitDocFold-$screen"
wait_state ".git.lines[\"$screen\"] == \"\"" "the file to fold"
! e2e_found "key=gitDocUndo-0-$screen" > /dev/null || e2e_fail "a folded file still shows its lines"
tap "key=gitDocFold-$screen"
wait_state ".git.lines[\"$screen\"] == \"ready\"" "the file to open again"

# Its pictures full size: before, after and the differing pixels, stepped with the arrow key.
wait_state ".git.pictures[\"$screen\"].state == \"ready\"" "the screen's pictures"
e2e_wait_until 10 "the screen's thumbnails in the window" e2e_found "key=gitDocThumbAfter-$screen"
tap "key=gitDocAfter-$screen"
e2e_wait_until 30 "the picture viewer" e2e_has_keyed image-gallery-picture
e2e_wait_until 10 "the after picture's caption" e2e_found "text=$screen · after  ·  2 / 3"
e2e_screenshot "$e2e_work/viewer.png"
e2e_key arrowright
e2e_wait_until 10 "the arrow key to step to the differing pixels" e2e_found "text=$screen · diff  ·  3 / 3"
e2e_key escape
viewer_closed() { ! e2e_has_keyed image-gallery; }
e2e_wait_until 10 "Escape to close the picture viewer" viewer_closed

# The hunk undone, the new file discarded once confirmed.
tap "key=gitDocUndo-0-$screen"
wait_state ".git.changes | index(\"$screen\") == null" "the undo to put the screen back"
git -C "$project" diff --quiet -- "$screen" || e2e_fail "the screen still differs from HEAD"
tap "key=gitDocDiscard-notes.txt"
confirm discard "discarding notes.txt"
[ ! -e "$project/notes.txt" ] || e2e_fail "the discarded new file is still there"

# A commit of the history: its own files and their lines, then back to the changes.
short=$(git -C "$project" rev-parse --short=7 HEAD)
tap "key=gitDocCommit-$short"
wait_state '.git.selected != "changes" and .git.selectedFiles == ["tovik/header.tovik"]' "the commit's files"
wait_state '.git.lines["tovik/header.tovik"] == "ready"' "the commit's file lines"
e2e_wait_until 10 "the commit's subject" e2e_found "key=gitDocSelectedSubject"
tap "key=gitDocSelectChanges"
wait_state '.git.selected == "changes"' "the changes to be shown again"

# A branch deleted once confirmed.
tap "key=gitDocDeleteBranch-old-idea"
confirm deleteBranch "deleting old-idea"
[ -z "$(git -C "$project" branch --list old-idea)" ] || e2e_fail "old-idea is still a branch"

# The feature branch lands on main: main is pulled first, the branch rebased onto it and merged,
# then removed here and on the server.
tap "key=gitDocFinish-feature/header"
confirm finish "landing feature/header"
wait_state '.git.outcome == "finished" and .git.branch == "main"' "the landing to finish on main"
[ "$(git -C "$project" log --format=%s -3 | tr '\n' '|')" = "Header screen|Remote line|Initial project|" ] ||
  e2e_fail "main does not hold the landed branch over the origin's: $(git -C "$project" log --format=%s)"
[ -z "$(git -C "$project" branch --list feature/header)" ] || e2e_fail "the landed branch is still here"
[ -z "$(git ls-remote --heads "$url" feature/header)" ] || e2e_fail "the landed branch is still on the server"

# Sync: main takes what the origin got since.
(cd "$e2e_work/other" && git pull -q && echo more >> remote.txt && git "${fixture[@]}" commit -qam "Second remote line" &&
  git push -q origin main)
tap "key=gitDocSync"
# Before the tap the state already reads idle and not behind: wait for the sync's own outcome.
wait_state '.git.outcome == "pulled" and .git.busy == "" and .git.behind == 0' "the sync to pull main"
has_second_line() { grep -qx "Second remote line" <<< "$(git -C "$project" log --format=%s)"; }
e2e_wait_until 30 "the sync to bring the origin's commit" has_second_line
e2e_stop_studio INT

# A project that came without its repository names its remote in project.json.
downloaded="$e2e_work/downloaded"
cp -R "$e2e_source/examples/welcome" "$downloaded"
mkdir -p "$downloaded/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$downloaded/.tovik/state.json"
jq --arg url "$url" '.git = {remote: $url, defaultBranch: "main"}' "$downloaded/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$downloaded/project.json"
e2e_project=$downloaded
e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.state == "needsConnect" and .git.connectReason == "downloaded"' "the project to need its remote"
# The window opens by itself for such a project.
wait_state '.git.window == true' "the git window to open by itself"
e2e_wait_until 30 "the window to say the history is missing" e2e_found "key=gitDocState-needsConnect"
tap "key=gitDocOpenConnect"
wait_state '.git.view == "connect"' "the connect view"
tap "key=gitDocConnectUrl"
e2e_type "$url"
tap "key=gitDocConnectAttach"
wait_state '.git.state == "ready" and .git.branch == "main" and .git.head == "Second remote line"' \
  "the downloaded project to take the remote's history"
e2e_stop_studio INT
echo "the shipped git window named the author, folded, undid, discarded, showed pictures full size, a commit's files, deleted and landed branches, synced, and connected a downloaded project."
