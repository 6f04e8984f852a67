#!/usr/bin/env bash
# Every road of the git window and the agent git tools that writes the working tree or makes a
# commit, in a project git-lfs and a rot13 clean/smudge filter work in, with a refusing
# pre-merge-commit hook and commit-msg hook, and with sparse, split and checksum-less indexes.
# A twin clone goes the same road with the git command alone: after each road the project's
# tracked files (bytes, modes, links) and its history (trees, subjects, merges) are the twin's,
# and `git fsck --full` and `git lfs fsck` pass. Pull by rebase and by merge, Switch, Clone, a
# conflict resolved by Mine, by Theirs and aborted, and Push (whose pre-push hook git-lfs uploads
# its files in) are all tried; the verdicts are printed side by side, and the test fails if any
# differ.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-every-road-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
export TOVIK_GIT_BIN=${TOVIK_GIT_BIN:-$e2e_build/app/tovik_git}
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
command -v git-lfs > /dev/null || e2e_fail "git-lfs is not installed (scripts/packages.txt)"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
# No chat back end: the consent cards need none.
export CLAUDE_BIN="$e2e_work/no-such-agent"
trap 'e2e_cleanup' EXIT

# git-lfs and the filter as a person sets them up: in their own git configuration.
git lfs install > /dev/null
git config --global filter.rot13.clean 'tr A-Za-z N-ZA-Mn-za-m'
git config --global filter.rot13.smudge 'tr A-Za-z N-ZA-Mn-za-m'
git config --global user.name "Studio Tester"
git config --global user.email tester@example.com

e2e_copy_example
project=$e2e_project
origin="$e2e_work/origin.git"
twin="$e2e_work/twin"
other="$e2e_work/other"
random_file() { head -c "${2:-4096}" /dev/urandom > "$1"; }
jq '.git = {defaultBranch: "main", policy: {protectMain: false, pushOnCommit: false}}' "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
git init -q --bare -b main "$origin"
(cd "$project" && git init -q -b main && printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && mkdir media notes &&
  git lfs track 'media/*.png' > /dev/null && echo 'notes/*.txt filter=rot13' >> .gitattributes &&
  random_file media/photo.png && random_file media/chart.png && echo 'Meet at the old mill' > notes/secret.txt &&
  echo 'plan one' > notes/plan.txt && git add -A && git commit -qm "Initial project" &&
  git remote add origin "file://$origin" && git push -qu origin main 2> /dev/null)
git clone -q "file://$origin" "$twin"
git clone -q "file://$origin" "$other"
# The same refusing hooks in the project and its twin: no merge commit while .git/no-merges is
# there, and no commit whose message says WIP.
for repo in "$project" "$twin"; do
  printf '#!/bin/sh\n[ ! -e "$(git rev-parse --git-dir)/no-merges" ] || { echo "merge-guard: no merges today" >&2; exit 1; }\n' \
    > "$repo/.git/hooks/pre-merge-commit"
  printf '#!/bin/sh\n! grep -q WIP "$1" || { echo "commit-msg: no WIP commits" >&2; exit 1; }\n' > "$repo/.git/hooks/commit-msg"
  chmod +x "$repo/.git/hooks/pre-merge-commit" "$repo/.git/hooks/commit-msg"
done
# The projects are trusted as the studio keeps the person's answer, so their filters and hooks run.
mkdir -p "$HOME/.tovik"
jq -n --arg a "$(realpath "$project")" --arg b "$e2e_work/clones" '{folders: [$a, $b]}' > "$HOME/.tovik/trusted_folders.json"
e2e_trust_project

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 90 "$2" state_holds "$1"; }
tap() {
  # The window's controls, with the window open again after an agent's consent card.
  case "$1" in key=gitDoc*) [ "$1" = key=gitDocClose ] || open_window ;; esac
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
# A network tool of the agent, allowed on its consent card; prints the card's folder.
agent_allowed() {
  local asked
  # The chat's cards are below the git window.
  if state_holds '.git.window == true'; then
    tap "key=gitDocClose"
    wait_state '.git.window == false' "the git window to close"
  fi
  asked=$(agent "$1" "$2") || e2e_fail "$1 failed: $asked"
  grep -qF 'NOTHING HAS HAPPENED YET' <<< "$asked" || e2e_fail "$1 asked for no consent: $asked"
  e2e_wait_until 20 "the $3 card" chat_holds "any(.rows[]; .consent.act == \"$3\" and .consent.decision == \"\")"
  e2e_wait_until 20 "the $3 card's buttons" e2e_has_keyed chat.consent.allow
  e2e_click_keyed chat.consent.allow
  e2e_wait_until 20 "the $3 card to be allowed" chat_holds "all(.rows[]; .consent.act != \"$3\" or .consent.decision != \"\")"
  e2e_state | jq -r "[.chat.rows[] | select(.consent.act == \"$3\")] | last | .consent.path"
}
open_window() {
  if state_holds '.git.window == false'; then
    tap "key=topbar-git"
    wait_state '.git.window == true' "the git window to open"
  fi
}
reopen_window() {
  tap "key=gitDocClose"
  wait_state '.git.window == false' "the git window to close"
  tap "key=topbar-git"
  wait_state '.git.window == true' "the git window to open again"
}
dismiss() {
  if state_holds '.git.error != null'; then
    tap "key=gitDocDismissError"
    wait_state '.git.error == null' "the banner to be dismissed"
  fi
}
# What other pushes to the branch it is on.
push_from_other() { (cd "$other" && eval "$1" && git add -A && git commit -qm "$2" && git push -q 2> /dev/null); }
# The same commit, made by git, in the project and its twin.
commit_both() {
  local repo
  for repo in "$project" "$twin"; do (cd "$repo" && eval "$1" && git add -A && git commit -qm "$2"); done
}
head_of() { git -C "$1" rev-parse HEAD; }
settled() { [ "$(head_of "$project")" != "$1" ] || state_holds '.git.error != null'; }

verdicts="$e2e_work/verdicts.tsv"
failed=0
verdict() {
  local same=0
  [ "$2" = "$3" ] && same=1
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$([ "$same" = 1 ] && echo same || echo DIFFERS)" >> "$verdicts"
  [ "$same" = 1 ] || { failed=1; echo "DIFFERS: $1: git: $2 | studio: $3" >&2; }
}
# Each tracked file of a working tree: its index line, then its bytes' hash and whether it runs,
# or its link.
tree_of() {
  (cd "$1" && git ls-files -s && git ls-files -z | while IFS= read -r -d '' path; do
    if [ -L "$path" ]; then echo "$path -> $(readlink "$path")"; else echo "$path $([ -x "$path" ] && echo x || echo -) $(sha1sum < "$path" | cut -c1-40)"; fi
  done) | sha1sum | cut -c1-12
}
# The history's commits (trees and subjects; the two sides of a merge in any order, as their
# times differ from the twin's), the first-parent line and the number of merges.
history_of() {
  { git -C "$1" log --format='%T %s' | sort; git -C "$1" log --first-parent --format='%T %s'; } | sha1sum | cut -c1-12
  git -C "$1" log --merges --format=%T | wc -l
}
lfs_pointers_in() { git -C "$1" lfs ls-files | grep -c ' - ' || true; }
checks_of() {
  local fsck lfs
  git -C "$1" fsck --full --no-progress > /dev/null 2>&1 && fsck=passes || fsck=fails
  git -C "$1" lfs fsck > /dev/null 2>&1 && lfs=passes || lfs=fails
  echo "fsck $fsck, lfs fsck $lfs, $(git -C "$1" status --porcelain | wc -l) changes, $(lfs_pointers_in "$1") pointer files, state $(state_of "$1")"
}
state_of() {
  local dir
  dir=$(git -C "$1" rev-parse --git-dir)
  case "$dir" in /*) ;; *) dir="$1/$dir" ;; esac
  if [ -e "$dir/MERGE_HEAD" ]; then echo merge; elif [ -e "$dir/rebase-merge" ] || [ -e "$dir/rebase-apply" ]; then echo rebase; else echo clean; fi
}
# The project against its twin after one road.
compare() {
  verdict "$1: working tree" "$(tree_of "$twin")" "$(tree_of "$project")"
  verdict "$1: history" "$(history_of "$twin" | tr '\n' ' ')" "$(history_of "$project" | tr '\n' ' ')"
  verdict "$1: checks" "$(checks_of "$twin")" "$(checks_of "$project")"
}
# The window reads the repository afresh as it opens again (its Sync would also pull).
sync_window() {
  open_window
  reopen_window
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main" and .git.upstream == "origin/main"' "the git session to open the repository"
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open"
# The studio settles its own lines into .gitignore and project.json as it opens the project: they
# are committed and pushed, and the twin and other take them, so every road starts alike.
settings_settled() { grep -q settings.local.json "$project/.gitignore" && grep -q '"remote"' "$project/project.json"; }
e2e_wait_until 60 "the studio to settle its project settings" settings_settled
(cd "$project" && git add -A && git commit -qm "Studio settings" && git push -q 2> /dev/null)
git -C "$twin" pull -q --rebase
git -C "$other" pull -q --rebase

# Pull by rebase from the window: a fast-forward that changes a picture and a filtered note.
push_from_other 'random_file media/photo.png 5000 && echo "Meet at the new mill" > notes/secret.txt' "New photo"
before=$(head_of "$project")
tap "key=gitDocPull"
e2e_wait_until 90 "the window's pull" settled "$before"
git -C "$twin" pull -q --rebase
compare "window Pull (fast-forward)"
dismiss

# Pull by rebase from the window over a local commit.
commit_both 'echo local >> notes/plan.txt' "Local plan"
push_from_other 'random_file media/chart.png 4500' "New chart"
before=$(head_of "$project")
tap "key=gitDocPull"
e2e_wait_until 90 "the window's rebase pull" settled "$before"
git -C "$twin" pull -q --rebase
compare "window Pull (rebase)"
dismiss

# Pull by merge from the agent, which the pre-merge-commit hook refuses, then aborted from the window.
touch "$project/.git/no-merges" "$twin/.git/no-merges"
commit_both 'echo more >> notes/plan.txt' "More plan"
push_from_other 'random_file media/extra.png 3000' "Extra picture"
agent_allowed tovik_git_pull '{}' pull > /dev/null
e2e_wait_until 90 "the agent's pull to stop at the hook" eval '[ "$(state_of "$project")" = merge ] || state_holds ".git.error != null"'
git -C "$twin" pull -q --no-rebase --no-edit > /dev/null 2>&1 || true
compare "agent Pull (merge) refused by pre-merge-commit"
sync_window
dismiss
wait_state '.git.state == "conflicts"' "the window to offer to end the stopped merge"
tap "key=gitDocAbort"
wait_state '.git.pending == "abort"' "Abort to ask first"
tap "key=gitDocConfirm"
e2e_wait_until 60 "the window's abort" eval '[ "$(state_of "$project")" = clean ]'
git -C "$twin" merge --abort
compare "window Abort of the refused merge"
rm "$project/.git/no-merges" "$twin/.git/no-merges"
before=$(head_of "$project")
agent_allowed tovik_git_pull '{}' pull > /dev/null
e2e_wait_until 90 "the agent's merge pull" settled "$before"
git -C "$twin" pull -q --no-rebase --no-edit
compare "agent Pull (merge)"
sync_window
dismiss

# A conflict on a filtered note, resolved by Mine (a rebase pull from the window).
commit_both 'echo "plan mine" > notes/plan.txt' "My plan"
push_from_other 'git pull -q --no-rebase --no-edit && echo "plan theirs" > notes/plan.txt' "Their plan"
tap "key=gitDocPull"
wait_state '.git.conflicts | length == 1 and .[0].path == "notes/plan.txt"' "the pull to stop on notes/plan.txt"
git -C "$twin" pull -q --rebase > /dev/null 2>&1 || true
tap "key=gitDocMine-notes/plan.txt"
wait_state '.git.conflicts[0].resolved' "Mine to resolve notes/plan.txt"
tap "key=gitDocContinue"
e2e_wait_until 90 "the rebase to go on" eval '[ "$(state_of "$project")" = clean ] || state_holds ".git.error != null"'
(cd "$twin" && git checkout -q --theirs notes/plan.txt && git add notes/plan.txt && GIT_EDITOR=true git rebase --continue > /dev/null)
compare "conflict resolved by Mine"
dismiss

# A conflict resolved by Theirs (a merge pull from the agent).
commit_both 'echo "plan mine again" > notes/plan.txt' "My plan again"
push_from_other 'git pull -q --no-rebase --no-edit && echo "plan theirs again" > notes/plan.txt' "Their plan again"
agent_allowed tovik_git_pull '{}' pull > /dev/null
e2e_wait_until 90 "the agent's pull to stop" eval '[ "$(state_of "$project")" = merge ]'
sync_window
wait_state '.git.conflicts | length == 1 and .[0].path == "notes/plan.txt"' "the agent's pull to stop on notes/plan.txt"
git -C "$twin" pull -q --no-rebase --no-edit > /dev/null 2>&1 || true
tap "key=gitDocTheirs-notes/plan.txt"
wait_state '.git.conflicts[0].resolved' "Theirs to resolve notes/plan.txt"
tap "key=gitDocContinue"
e2e_wait_until 90 "the merge to be committed" eval '[ "$(state_of "$project")" = clean ] || state_holds ".git.error != null"'
(cd "$twin" && git checkout -q --theirs notes/plan.txt && git add notes/plan.txt && git commit -q --no-edit)
compare "conflict resolved by Theirs"
dismiss

# A conflict aborted, in a sparse index.
for repo in "$project" "$twin"; do git -C "$repo" sparse-checkout init --cone --sparse-index && git -C "$repo" sparse-checkout set tovik notes media data; done
commit_both 'echo "plan mine thrice" > notes/plan.txt' "My plan, thrice"
push_from_other 'git pull -q --no-rebase --no-edit && echo "plan theirs thrice" > notes/plan.txt' "Their plan, thrice"
tap "key=gitDocPull"
wait_state '.git.conflicts | length == 1 and .[0].path == "notes/plan.txt"' "the sparse pull to stop on notes/plan.txt"
git -C "$twin" pull -q --rebase > /dev/null 2>&1 || true
tap "key=gitDocAbort"
wait_state '.git.pending == "abort"' "Abort to ask first"
tap "key=gitDocConfirm"
e2e_wait_until 60 "the sparse abort" eval '[ "$(state_of "$project")" = clean ]'
git -C "$twin" rebase --abort
compare "conflict aborted (sparse index)"
dismiss
for repo in "$project" "$twin"; do (cd "$repo" && git reset -q --hard origin/main && git sparse-checkout disable); done

# Pull in a split index, then in one without a checksum.
for repo in "$project" "$twin"; do git -C "$repo" update-index --split-index; done
push_from_other 'random_file media/photo.png 3500' "Photo in a split index"
before=$(head_of "$project")
tap "key=gitDocPull"
e2e_wait_until 90 "the split-index pull" settled "$before"
git -C "$twin" pull -q --rebase
compare "window Pull (split index)"
dismiss
for repo in "$project" "$twin"; do
  git -C "$repo" update-index --no-split-index
  python3 -c 'import sys; p = sys.argv[1]; d = open(p, "rb").read(); open(p, "wb").write(d[:-20] + b"\0" * 20)' "$repo/.git/index"
done
push_from_other 'echo "Meet at noon" > notes/secret.txt' "Note in a checksum-less index"
before=$(head_of "$project")
agent_allowed tovik_git_pull '{}' pull > /dev/null
e2e_wait_until 90 "the checksum-less pull" settled "$before"
git -C "$twin" pull -q --no-rebase --no-edit
compare "agent Pull (index without a checksum)"
sync_window
dismiss

# Switch: to a branch only the remote has from the window, back to main by the agent.
(cd "$other" && git checkout -qb feature && random_file media/photo.png 2500 && echo "Feature notes" > notes/secret.txt &&
  git commit -qam "Feature" && git push -q origin feature 2> /dev/null && git checkout -q main)
tap "key=gitDocFetch"
e2e_wait_until 60 "the window to list the remote's feature branch" e2e_found "key=gitDocSwitch-feature"
git -C "$twin" fetch -q
tap "key=gitDocSwitch-feature"
wait_state '.git.branch == "feature" or .git.error != null' "the switch to feature"
git -C "$twin" checkout -q feature
compare "window Switch to feature"
dismiss
agent tovik_git_branch '{"switch": "main"}' > "$e2e_work/answer" 2>&1 || true
git -C "$twin" checkout -q main
compare "agent Switch to main"

# Push from the window: git-lfs's pre-push hook uploads the picture.
random_file "$project/media/pushed.png" 7000
sync_window
tap "key=gitDocMessage"
e2e_type "Pushed picture"
wait_state '.git.message == "Pushed picture"' "the typed message to reach the session"
tap "key=gitDocCommit"
wait_state '.git.outcome == "committed" and .git.head == "Pushed picture"' "the window's commit"
tap "key=gitDocPush"
e2e_wait_until 90 "the window's push" eval '[ "$(git -C "$origin" rev-parse main)" = "$(head_of "$project")" ] || state_holds ".git.error != null"'
git clone -q "file://$origin" "$e2e_work/after-push"
cmp -s "$e2e_work/after-push/media/pushed.png" "$project/media/pushed.png" && got="the picture" || got="not the picture"
verdict "window Push: a fresh clone holds" "the picture" "$got"
verdict "window Push: a fresh clone's checks" "fsck passes, lfs fsck passes" \
  "$(checks_of "$e2e_work/after-push" | cut -d, -f1-2)"
dismiss
# Push from the agent.
random_file "$project/media/agent.png" 3300
agent tovik_git_commit '{"message": "Agent picture"}' > "$e2e_work/answer" 2>&1 || true
agent_allowed tovik_git_push '{}' push > /dev/null
e2e_wait_until 90 "the agent's push" eval '[ "$(git -C "$origin" rev-parse main)" = "$(head_of "$project")" ]'
git clone -q "file://$origin" "$e2e_work/after-agent-push"
cmp -s "$e2e_work/after-agent-push/media/agent.png" "$project/media/agent.png" && got="the picture" || got="not the picture"
verdict "agent Push: a fresh clone holds" "the picture" "$got"
git -C "$e2e_work/after-agent-push" lfs fsck > /dev/null 2>&1 && got=passes || got=fails
verdict "agent Push: a fresh clone's lfs fsck" passes "$got"

# commit.gpgsign with an ssh key: the merge commit of the agent's pull is signed as git signs it.
ssh-keygen -q -t ed25519 -N "" -C signing -f "$e2e_work/signing" > /dev/null
echo "tester@example.com $(cat "$e2e_work/signing.pub")" > "$e2e_work/allowed"
for repo in "$project" "$twin"; do
  git -C "$repo" config gpg.format ssh && git -C "$repo" config user.signingkey "$e2e_work/signing.pub" &&
    git -C "$repo" config commit.gpgsign true && git -C "$repo" config gpg.ssh.allowedSignersFile "$e2e_work/allowed"
done
git -C "$twin" pull -q --no-rebase --no-edit
commit_both 'echo signed >> notes/plan.txt' "Signed plan"
push_from_other 'git pull -q --no-rebase --no-edit && random_file media/signed.png 1200' "Picture to sign over"
before=$(head_of "$project")
agent_allowed tovik_git_pull '{}' pull > /dev/null
e2e_wait_until 90 "the agent's signed merge pull" settled "$before"
git -C "$twin" pull -q --no-rebase --no-edit
compare "agent Pull (merge) with commit.gpgsign"
git -C "$twin" verify-commit HEAD > /dev/null 2>&1 && cli=passes || cli=fails
git -C "$project" verify-commit HEAD > /dev/null 2>&1 && studio=passes || studio=fails
verdict "agent Pull (merge) with commit.gpgsign: git verify-commit" "$cli" "$studio"
for repo in "$project" "$twin"; do git -C "$repo" config --unset commit.gpgsign; done

# Discard from the window writes what `git checkout` writes: a link, a UTF-16 file, a name that is
# not UTF-8, CRLF line ends, an expanded ident and an executable bit; git status is then empty.
odd=$(printf 'forms/caf\351.txt')
(cd "$project" && mkdir forms &&
  printf 'forms/utf16.txt working-tree-encoding=UTF-16LE text\nforms/crlf.txt eol=crlf\nforms/ident.txt ident\n' >> .gitattributes &&
  printf 'h\0e\0l\0l\0o\0\n\0' > forms/utf16.txt && printf 'one\ntwo\n' > forms/crlf.txt && printf '$Id$\n' > forms/ident.txt &&
  ln -s crlf.txt forms/link && printf 'odd\n' > "$odd" && printf '#!/bin/sh\n' > forms/run.sh && chmod +x forms/run.sh &&
  git add -A && git commit -qm "Forms" && rm forms/ident.txt forms/crlf.txt && git checkout -q -- forms)
forms_of() {
  (cd "$1/forms" && for path in *; do
    if [ -L "$path" ]; then echo "$path -> $(readlink "$path")"; else echo "$path $([ -x "$path" ] && echo x || echo -) $(sha1sum < "$path" | cut -c1-40)"; fi
  done) | sha1sum | cut -c1-12
}
forms_before=$(forms_of "$project")
(cd "$project" && rm forms/link forms/utf16.txt forms/run.sh && echo plain > forms/link && printf 'hi\n' > forms/utf16.txt &&
  printf '#!/bin/sh\n' > forms/run.sh && echo changed > forms/crlf.txt && echo x > forms/ident.txt && echo y > "$odd")
listed() { e2e_state | jq -e --arg path "$1" '.git.changes | index($path)' > /dev/null; }
discarded() { e2e_state | jq -e --arg path "$1" '(.git.changes | index($path) | not) or .git.error != null' > /dev/null; }
# (The window's Sync would pull, which git refuses over these changes: the window is opened afresh.)
discard() {
  open_window
  reopen_window
  e2e_wait_until 30 "the window to list $1" listed "$1"
  tap "key=gitDocDiscard-$1"
  wait_state '.git.pending != null' "Discard of $1 to ask first"
  tap "key=gitDocConfirm"
  e2e_wait_until 30 "the discard of $1" discarded "$1"
}
# In the list's order, so each is the top row, on screen whatever the diffs below it take.
for path in '"forms/caf\351.txt"' forms/crlf.txt forms/ident.txt forms/link forms/run.sh forms/utf16.txt; do discard "$path"; done
verdict "window Discard: the files" "$forms_before" "$(forms_of "$project")"
status=$(git -C "$project" status --porcelain)
verdict "window Discard: git status" clean "${status:-clean}"

# Clone by the agent, beside the git command's.
mkdir -p "$e2e_work/clones"
target=$(agent_allowed tovik_git_clone "$(jq -n --arg url "file://$origin" '{url: $url}')" clone)
e2e_wait_until 90 "the agent's clone" test -e "$target/media/agent.png"
git clone -q "file://$origin" "$e2e_work/twin-clone"
verdict "agent Clone: working tree" "$(tree_of "$e2e_work/twin-clone")" "$(tree_of "$target")"
verdict "agent Clone: checks" "$(checks_of "$e2e_work/twin-clone")" "$(checks_of "$target")"

e2e_stop_studio INT
echo
printf 'road\tgit\tstudio\tverdict\n' | cat - "$verdicts" | column -t -s $'\t'
[ "$failed" = 0 ] || e2e_fail "the studio differs from git on the roads above"
echo "Pull, Switch, Clone, Mine, Theirs, Abort and Push under LFS, a filter, hooks and three index formats: the studio did what git does."
