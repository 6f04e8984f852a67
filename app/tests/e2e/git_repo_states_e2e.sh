#!/usr/bin/env bash
# The git window and the agent git tools on a repository the git command line left in states real
# projects are in, all at once: a sparse checkout (extra/ outside its set), a library cloned into
# vendor/lib and a linked worktree under the project, a file name that is not UTF-8, and an
# origin whose address carries an access token (and an http.extraHeader). The command line's
# verdict is the oracle: the studio lists what `git status` lists, a commit records what
# `git commit -- paths` or `git add -A && git commit` records, files outside the sparse set stay
# in HEAD, no file tool hands out .git/config, project.json keeps no token, a branch another
# worktree holds is not checked out, and a shallow clone of it shows its one commit, and says
# plainly that it cannot pull or push.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-states-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
token="ghp_$RANDOM${RANDOM}StatesE2eToken$RANDOM"
header="hdr-$RANDOM$RANDOM"
odd=$(printf 'caf\351.txt')
fixture=(-c user.name=Fixture -c user.email=fixture@example.com)
jq '.git = {defaultBranch: "main", policy: {protectMain: false, pushOnCommit: false}}' "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
git init -q -b main "$e2e_work/lib"
(cd "$e2e_work/lib" && echo lib > lib.txt && git add -A && git "${fixture[@]}" commit -qm lib)
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" && git config user.email tester@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore &&
  mkdir extra docs gone && echo notes > extra/notes.txt && echo guide > docs/guide.md && echo old > gone/old.txt &&
  git add -A && git commit -qm "Initial project" &&
  git remote add origin "https://$token@127.0.0.1:9/remote.git" && git config http.extraHeader "Authorization: Bearer $header" &&
  git sparse-checkout set tovik data docs gone &&
  git clone -q "$e2e_work/lib" vendor/lib && git worktree add -q -b other wt &&
  printf '\n// edited in the states test\n' >> tovik/main.tovik && echo more >> docs/guide.md && echo new > docs/new.md &&
  rm -r gone && printf 'latin-1 name\n' > "$odd")
[ ! -e "$project/extra" ] || e2e_fail "the sparse checkout left extra/ on the disk"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
cli_changes() { git -C "$project" status --porcelain -uall | cut -c4- | sort; }
studio_changes() { e2e_state | jq -r '.git.changes[]' | sort; }
same_changes() { [ "$(cli_changes)" = "$(studio_changes)" ]; }
head_files() { git -C "$project" show --name-status --format= HEAD; }

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the repository"
# project.json mirrors the origin without its token, and keeps its "schemaVersion".
e2e_wait_until 60 "project.json to name the origin" \
  jq -e '.git.remote == "https://127.0.0.1:9/remote.git" and .schemaVersion == 1' "$project/project.json"
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open"

# What the studio lists is what git lists: nothing of extra/, the nested repositories as folders,
# the odd name as git quotes it.
e2e_wait_until 60 "the window to list what git status lists ($(cli_changes | tr '\n' ' '))" same_changes
grep -qx '"caf\\351.txt"' <<< "$(studio_changes)" || e2e_fail "the odd name is not listed as git quotes it"
! grep -q '^extra/' <<< "$(studio_changes)" || e2e_fail "files outside the sparse set are listed as changes"
status=$(agent tovik_git_status) || e2e_fail "tovik_git_status failed: $status"
! grep -qF 'extra/notes.txt' <<< "$status" || e2e_fail "tovik_git_status lists extra/notes.txt: $status"

# No file tool reads the repository's internals, through any spelling or a link.
ln -s .git/config "$project/config-link"
for path in .git/config ./.git/config "$project/.git/config" tovik/../.git/config vendor/lib/.git/config config-link; do
  if answer=$(agent tovik_read_file "{\"path\": \"$path\"}"); then e2e_fail "tovik_read_file read $path: $answer"; fi
  ! grep -qF -e "$token" -e "$header" -e "[remote" <<< "$answer" || e2e_fail "tovik_read_file $path handed out: $answer"
done
rm "$project/config-link"

# Chosen folders, as `git commit -- ./docs/ gone` records them.
made=$(agent tovik_git_commit '{"message": "Docs and the gone folder", "paths": ["./docs/", "gone"]}') ||
  e2e_fail "tovik_git_commit of folders failed: $made"
[ "$(head_files)" = "$(printf 'M\tdocs/guide.md\nA\tdocs/new.md\nD\tgone/old.txt')" ] ||
  e2e_fail "the folders' commit recorded: $(head_files)"
# A path that names nothing is refused and commits nothing.
commits=$(git -C "$project" log --oneline | wc -l)
if refused=$(agent tovik_git_commit '{"message": "Nothing", "paths": ["tovik/main.tovik", "no/such.txt"]}'); then
  e2e_fail "a commit of a path naming nothing answered: $refused"
fi
[ "$(git -C "$project" log --oneline | wc -l)" = "$commits" ] || e2e_fail "the refused commit made a commit"
# The odd name as listed, sent back, commits that file.
made=$(agent tovik_git_commit '{"message": "The odd name", "paths": ["\"caf\\351.txt\""]}') ||
  e2e_fail "tovik_git_commit of the odd name failed: $made"
[ "$(head_files)" = "$(printf 'A\t"caf\\351.txt"')" ] || e2e_fail "the odd name's commit recorded: $(head_files)"

# The worktree under the project holds "other": switching to it is refused before anything moves.
before=$(git -C "$project" status --porcelain)
if switched=$(agent tovik_git_branch '{"switch": "other"}'); then e2e_fail "the switch to another worktree's branch answered: $switched"; fi
[ "$(git -C "$project" branch --show-current)" = main ] || e2e_fail "the refused switch left main"
[ "$(git -C "$project" status --porcelain)" = "$before" ] || e2e_fail "the refused switch moved files"

# Commit of everything from the window: the user's changes (and the lines the studio adds to
# .gitignore), not extra/ nor the nested repositories.
e2e_wait_until 60 "the window to follow the agent's commits" same_changes
tap "key=gitDocMessage"
e2e_type "Everything else"
wait_state '.git.message == "Everything else"' "the typed message to reach the session"
tap "key=gitDocCommit"
wait_state '.git.outcome == "committed" and .git.head == "Everything else"' "the window's commit"
[ "$(head_files)" = "$(printf 'M\t.gitignore\nM\tproject.json\nM\ttovik/main.tovik')" ] || e2e_fail "the window's commit recorded: $(head_files)"
[ "$(git -C "$project" status --porcelain)" = "$(printf '?? vendor/\n?? wt/')" ] ||
  e2e_fail "after the commit git status says: $(git -C "$project" status --porcelain)"
wait_state '.git.outcomeNote | contains("vendor/lib/") and contains("wt/")' "the notice of the repositories left out"
e2e_wait_until 10 "the notice in the window" e2e_found "text=Committed: files 3 · left out vendor/lib/, wt/: repositories of their own"
[ "$(git -C "$project" ls-tree -r --name-only HEAD extra)" = extra/notes.txt ] || e2e_fail "extra/ left HEAD"
[ "$(git -C "$project" log --oneline | wc -l)" = 4 ] || e2e_fail "the history holds $(git -C "$project" log --oneline | wc -l) commits"
git -C "$project" fsck --full --no-progress || e2e_fail "the repository does not check"
wait_state '.git.changes == ["vendor/lib/", "wt/"]' "the window to list only the nested repositories"
e2e_stop_studio INT
! grep -qF "$token" "$project/project.json" || e2e_fail "project.json holds the token"

# A shallow clone of it: the history shows the one commit that is there, as git log does.
git clone -q --depth 1 "file://$project" "$e2e_work/shallow"
e2e_project="$e2e_work/shallow"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"
e2e_start_studio
wait_state '.git.branch == "main" and .git.head == "Everything else"' "the git session to open the shallow clone"
wait_state ".git.commits == $(git -C "$e2e_project" log --oneline | wc -l)" "the shallow history of one commit"
# Its Pull and Push say plainly that a shallow clone cannot, and move nothing here or there.
(cd "$e2e_project" && echo local > local.txt && git add local.txt && git "${fixture[@]}" commit -qm "Local work")
tips="$(git -C "$e2e_project" rev-parse HEAD) $(git -C "$project" rev-parse HEAD)"
tap "key=topbar-git"
wait_state '.git.window == true and .git.head == "Local work"' "the git window on the shallow clone"
before=$(git -C "$e2e_project" status --porcelain)
for button in gitDocPull gitDocPush; do
  tap "key=$button"
  wait_state '.git.error == "shallow" and .git.busy == ""' "$button of the shallow clone to be refused"
  said=$(grep -o 'shallow: .*' "$e2e_log" | tail -1)
  grep -qF 'this is a shallow clone, which the studio cannot' <<< "$said" || e2e_fail "$button said: $said"
  plain="This copy holds only part of the history (a shallow clone), so the studio cannot pull or push it: run git fetch --unshallow in a terminal first."
  e2e_wait_until 10 "the window to say: $plain" e2e_found "text=$plain"
  tap "key=gitDocDismissError"
  wait_state '.git.error == null' "the refusal to be dismissed"
done
[ "$(git -C "$e2e_project" rev-parse HEAD) $(git -C "$project" rev-parse HEAD)" = "$tips" ] ||
  e2e_fail "the refused pull or push moved a branch"
[ "$(git -C "$e2e_project" status --porcelain)" = "$before" ] ||
  e2e_fail "the refusals left: $(git -C "$e2e_project" status --porcelain)"
git -C "$e2e_project" fsck --full --no-progress --no-dangling || e2e_fail "the shallow clone does not check"
e2e_stop_studio INT
echo "sparse, nested repositories, a worktree's branch, chosen folders, an odd name, a tokened origin and a shallow clone: the studio showed and committed what git does."
