#!/usr/bin/env bash
# The git window and the agent git tools of the real studio on repositories the git command line
# left mid-way or empty, with the command line as the judge. The screen's "before" picture after
# a commit is drawn from the new HEAD. A rebase the studio's Pull stopped is finished by
# `git rebase --continue` in a terminal; a rebase the command line started, by either back end,
# is aborted from the window as `git rebase --abort` leaves it, and its Continue says to finish it
# in a terminal. Clones of an empty remote over file:// and over git http-backend land on the
# branch `git clone` lands on (the remote's HEAD, else the project's default branch) and their
# first push from the window makes that branch. ssh addresses reach ssh (a stand-in first in
# PATH that records its arguments) as the command line sends them, and none that reads as an
# option does. A request of 100,000 keys is answered.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-remote-states-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0

# git http-backend over plain http. No chat back end is set up: the consent cards need none,
# and an agent would answer each failed clone with a turn of its own.
mkdir -p "$e2e_work/served"
node "$e2e_source/tools/tovik_git/tests/data/https_git_server.js" "$e2e_work/served" - \
  > "$e2e_work/http.port" 2> "$e2e_work/http.log" &
http_pid=$!
trap 'e2e_stop_pid "$http_pid"; e2e_cleanup' EXIT
e2e_wait_until 20 "the http git server to listen" test -s "$e2e_work/http.port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
http_base="http://127.0.0.1:$(head -1 "$e2e_work/http.port")"

# A stand-in ssh first in PATH, for the studio and the command line alike: it writes its
# arguments, one a line, to a file of its own for each call, and fails as a refused login does.
mkdir -p "$e2e_work/bin" "$e2e_work/ssh-calls"
cat > "$e2e_work/bin/ssh" <<EOF
#!/bin/sh
printf '%s\n' "\$@" > "$e2e_work/ssh-calls/\$\$"
echo "Permission denied (publickey)." >&2
exit 255
EOF
chmod +x "$e2e_work/bin/ssh"
export PATH="$e2e_work/bin:$PATH"

e2e_copy_example
project=$e2e_project
fixture=(-c user.name=Fixture -c user.email=fixture@example.com)
policy='{protectMain: false, pushOnCommit: false}'
jq ".git = {defaultBranch: \"develop\", policy: $policy}" "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
git init -q --bare -b main "$e2e_work/origin.git"
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" && git config user.email tester@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && echo one > notes.txt &&
  git add -A && git commit -qm "Initial project" && git remote add origin "file://$e2e_work/origin.git" &&
  git push -qu origin main)

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
in_rebase() { [ -e "$project/.git/rebase-merge" ] || [ -e "$project/.git/rebase-apply" ]; }
# The window reads the repository afresh as it opens: what a terminal did comes in.
reopen_window() {
  tap "key=gitDocClose"
  wait_state '.git.window == false' "the git window to close"
  tap "key=topbar-git"
  wait_state '.git.window == true' "the git window to open again"
}
commit_in_window() {
  tap "key=gitDocMessage"
  e2e_type "$1"
  wait_state ".git.message == \"$1\"" "the typed message to reach the session"
  tap "key=gitDocCommit"
  wait_state ".git.outcome == \"committed\" and .git.head == \"$1\"" "the window's commit \"$1\""
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main" and .git.upstream == "origin/main"' "the git session to open the repository"
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open"

# The "before" picture after a commit: a comment changes no pixel against the new HEAD, whose
# strings (a new title) the old HEAD's tree does not hold.
picture='.git.pictures["tovik/main.tovik"]'
# (The session's first picture may draw its two sides in different theme modes, so the second is
# the first that counts.)
printf '\n// a first comment\n' >> "$e2e_document"
wait_state "$picture.state == \"ready\"" "the first picture"
printf '// and another\n' >> "$e2e_document"
wait_state "$picture.state == \"ready\" and $picture.ratio == 0" "the picture of a comment against the first HEAD"
jq '.title = "Welcome home"' "$project/data/strings/en.arb" > "$e2e_work/en.arb"
mv "$e2e_work/en.arb" "$project/data/strings/en.arb"
commit_in_window "A new title"
printf '\n// a second comment\n' >> "$e2e_document"
wait_state ".git.changes == [\"tovik/main.tovik\"] and $picture.state == \"ready\" and $picture.before" \
  "the picture of the second comment"
wait_state "$picture.ratio == 0" "a comment to change no pixel against the new HEAD's title"
git -C "$project" commit -qam "The second comment"
git -C "$project" push -q origin main

# A rebase the window's Pull stopped on a conflict, finished in a terminal as the command line
# finishes its own.
git clone -q "$e2e_work/origin.git" "$e2e_work/other"
(cd "$e2e_work/other" && echo theirs > notes.txt && git "${fixture[@]}" commit -qam "Their notes" && git push -q)
(cd "$project" && echo mine > notes.txt && git commit -qam "My notes")
reopen_window
wait_state '.git.head == "My notes"' "the window to follow the local commit"
tap "key=gitDocPull"
wait_state '.git.conflicts | length == 1 and .[0].path == "notes.txt"' "the pull to stop on notes.txt"
[ -e "$project/.git/rebase-merge" ] || e2e_fail "the stopped pull left no rebase the command line reads"
(cd "$project" && echo both > notes.txt && git add notes.txt && GIT_EDITOR=true git rebase --continue > /dev/null) ||
  e2e_fail "git rebase --continue did not finish the studio's rebase"
[ "$(git -C "$project" log --format=%s -3 | tr '\n' ,)" = "My notes,Their notes,The second comment," ] ||
  e2e_fail "the finished rebase holds: $(git -C "$project" log --format=%s -3 | tr '\n' ,)"
[ -z "$(git -C "$project" status --porcelain)" ] || e2e_fail "git status after the rebase: $(git -C "$project" status --porcelain)"
git -C "$project" fsck --full --no-progress --no-dangling || e2e_fail "the repository does not check after the rebase"
reopen_window
wait_state '.git.conflicts == [] and .git.branch == "main" and .git.head == "My notes" and .git.ahead == 1' \
  "the window to follow the rebase finished in a terminal"

# A rebase the command line started, by each back end: Continue says to finish it in a terminal
# and leaves it, Abort leaves what `git rebase --abort` leaves.
for back_end in merge apply; do
  (cd "$project" && echo "main $back_end" > notes.txt && git commit -qam "Main $back_end" &&
    git checkout -qb "side-$back_end" HEAD~1 && echo "side $back_end" > notes.txt && git commit -qam "Side $back_end")
  side=$(git -C "$project" rev-parse HEAD)
  before=$(git -C "$project" status --porcelain)
  git -C "$project" rebase -q "--$back_end" main > /dev/null 2>&1 && e2e_fail "the $back_end rebase did not stop"
  in_rebase || e2e_fail "the $back_end rebase left no state"
  reopen_window
  wait_state '.git.conflicts | length == 1 and .[0].path == "notes.txt"' "the window to list the $back_end rebase's conflict"
  tap "key=gitDocMine-notes.txt"
  wait_state '.git.conflicts[0].resolved' "Mine to resolve notes.txt"
  tap "key=gitDocContinue"
  wait_state '.git.error == "cliRebase"' "Continue of the $back_end rebase to be refused"
  said=$(grep -o 'cliRebase: .*' "$e2e_log" | tail -1)
  grep -qF 'finish it in a terminal with `git rebase --continue`' <<< "$said" || e2e_fail "Continue said: $said"
  plain="This rebase was started outside the studio, which cannot go on with it: finish it in a terminal with git rebase --continue, or abort it here."
  e2e_wait_until 10 "the window to say: $plain" e2e_found "text=$plain"
  in_rebase || e2e_fail "Continue of the $back_end rebase ended it"
  tap "key=gitDocAbort"
  wait_state '.git.pending == "abort"' "Abort to ask first"
  tap "key=gitDocConfirm"
  wait_state ".git.conflicts == [] and .git.branch == \"side-$back_end\" and .git.pending == null" \
    "Abort to end the $back_end rebase"
  ! in_rebase || e2e_fail "the aborted $back_end rebase left its state"
  [ "$(git -C "$project" branch --show-current)" = "side-$back_end" ] || e2e_fail "the $back_end abort left its branch"
  [ "$(git -C "$project" rev-parse HEAD)" = "$side" ] || e2e_fail "the $back_end abort moved HEAD"
  [ "$(git -C "$project" status --porcelain)" = "$before" ] ||
    e2e_fail "after the $back_end abort git status says: $(git -C "$project" status --porcelain)"
  [ "$(cat "$project/notes.txt")" = "side $back_end" ] || e2e_fail "the $back_end abort left notes.txt: $(cat "$project/notes.txt")"
  git -C "$project" fsck --full --no-progress --no-dangling || e2e_fail "the repository does not check after the $back_end abort"
  git -C "$project" checkout -q main
  reopen_window
done
wait_state '.git.branch == "main"' "the window to follow the checkout of main"
# The chat's cards are below the window.
tap "key=gitDocClose"
wait_state '.git.window == false' "the git window to close"

# A request of 100,000 keys through the tool server to the engine is answered, and commits.
echo wide >> "$project/notes.txt"
python3 -c 'import json; keys = {"k%d" % i: i for i in range(100000)}; keys["message"] = "A wide request"
print(json.dumps(keys))' > "$e2e_work/wide.json"
made=$(agent tovik_git_commit "@$e2e_work/wide.json") || e2e_fail "the wide commit failed: $made"
[ "$(git -C "$project" log -1 --format=%s)" = "A wide request" ] || e2e_fail "the wide request made no commit: $made"

# What the agent's clone asks for, allowed on its card; answers the folder it goes to.
clone_allowed() {
  local asked
  asked=$(agent tovik_git_clone "$(jq -n --arg url "$1" '{url: $url}')") || return 1
  grep -qF 'NOTHING HAS HAPPENED YET' <<< "$asked" || return 1
  e2e_wait_until 20 "the clone card for $1" chat_holds 'any(.rows[]; .consent.act == "clone" and .consent.decision == "")'
  e2e_wait_until 20 "the clone card's buttons" e2e_has_keyed chat.consent.allow
  e2e_click_keyed chat.consent.allow
  e2e_wait_until 20 "the clone card to be allowed" chat_holds 'all(.rows[]; .consent.act != "clone" or .consent.decision != "")'
  e2e_state | jq -r '[.chat.rows[] | select(.consent.act == "clone")] | last | .consent.path'
}
ssh_target() { sed -n '/^-p$/{n;p}' "$1"; tail -2 "$1"; }
ssh_calls() { ls "$e2e_work/ssh-calls" | wc -l; }
last_ssh_call() { ls -t "$e2e_work/ssh-calls" | head -1 | sed "s|^|$e2e_work/ssh-calls/|"; }
# A failed clone's outcome is sent to the agent, which the studio logs when there is none.
outcomes() { grep -c 'consent outcome did not reach the agent' "$e2e_log" || true; }
outcomes_above() { [ "$(outcomes)" -gt "$1" ]; }

# ssh addresses: each reaches ssh with the destination and remote command the command line's
# clone gives it; one that ssh would read as an option reaches neither ssh.
for url in "ssh://git@[::1]:2222/srv/six.git" "ssh://example.invalid/~/home.git" \
  "ssh://-oProxyCommand=true/opt1.git" "-oProxyCommand=true:opt2.git" "ssh://-oProxyCommand=true@example.invalid/opt3.git"; do
  calls=$(ssh_calls)
  git clone -q "$url" "$e2e_work/cli-ssh" > /dev/null 2>&1 && e2e_fail "the command line cloned $url"
  rm -rf "$e2e_work/cli-ssh"
  # Its port, destination and remote command.
  if [ "$(ssh_calls)" = "$calls" ]; then cli_call=; else cli_call=$(ssh_target "$(last_ssh_call)"); fi
  calls=$(ssh_calls) told=$(outcomes)
  if clone_allowed "$url" > /dev/null; then e2e_wait_until 60 "the clone of $url to fail" outcomes_above "$told"; fi
  if [ -z "$cli_call" ]; then
    [ "$(ssh_calls)" = "$calls" ] || e2e_fail "$url reached ssh as: $(cat "$(last_ssh_call)")"
  else
    [ "$(ssh_calls)" = $((calls + 1)) ] || e2e_fail "$url did not reach ssh once"
    [ "$(ssh_target "$(last_ssh_call)")" = "$cli_call" ] ||
      e2e_fail "$url reached ssh as $(cat "$(last_ssh_call)"), the command line's as $cli_call"
  fi
done

# Empty remotes over file:// (HEAD names trunk) and git http-backend (whose HEAD this protocol
# does not name): each clone is on the branch `git clone` puts it on, given the project's
# default branch as the command line's own.
git init -q --bare -b trunk "$e2e_work/empty-file.git"
git init -q --bare -b trunk "$e2e_work/served/empty-http.git"
git -C "$e2e_work/served/empty-http.git" config http.receivepack true
clones=()
for url in "file://$e2e_work/empty-file.git" "$http_base/empty-http.git"; do
  git -c init.defaultBranch=develop clone -q "$url" "$e2e_work/cli-clone" 2> /dev/null
  expected=$(git -C "$e2e_work/cli-clone" symbolic-ref HEAD)
  rm -rf "$e2e_work/cli-clone"
  target=$(clone_allowed "$url") || e2e_fail "the clone of $url was not asked"
  on_branch() { [ "$(git -C "$target" symbolic-ref HEAD 2> /dev/null)" = "$1" ]; }
  e2e_wait_until 60 "the clone of $url to be on $expected, as git's is (it is on $(git -C "$target" symbolic-ref HEAD 2>&1))" \
    on_branch "$expected"
  [ "$(git -C "$target" remote get-url origin)" = "$url" ] || e2e_fail "the clone of $url has no origin"
  clones+=("$target ${expected#refs/heads/} $url")
done
e2e_stop_studio INT

# Each clone's first commit and push from the window make the branch it is on.
for clone in "${clones[@]}"; do
  read -r target branch url <<< "$clone"
  cp -R "$e2e_source/examples/welcome/." "$target/"
  jq ".git = {defaultBranch: \"develop\", policy: $policy}" "$target/project.json" > "$e2e_work/p.json"
  mv "$e2e_work/p.json" "$target/project.json"
  git -C "$target" config user.name "Studio Tester"
  git -C "$target" config user.email tester@example.com
  e2e_project=$target
  mkdir -p "$target/.tovik"
  printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$target/.tovik/state.json"
  e2e_start_studio
  wait_state ".git.branch == \"$branch\"" "the git session to open the clone of $url on $branch"
  tap "key=topbar-git"
  wait_state '.git.window == true' "the git window to open on the clone"
  commit_in_window "First screens"
  tap "key=gitDocPush"
  wait_state ".git.upstream == \"origin/$branch\" and .git.ahead == 0 and .git.busy == \"\"" "the first push of $branch to $url"
  [ "$(git ls-remote "$url" 'refs/*' | cut -f2)" = "refs/heads/$branch" ] ||
    e2e_fail "the first push to $url made: $(git ls-remote "$url" 'refs/*')"
  [ "$(git ls-remote "$url" "refs/heads/$branch" | cut -f1)" = "$(git -C "$target" rev-parse HEAD)" ] ||
    e2e_fail "the remote's $branch is not the commit"
  e2e_stop_studio INT
done
git --git-dir="$e2e_work/empty-file.git" fsck --full --no-progress --no-dangling || e2e_fail "the file:// remote does not check"
git --git-dir="$e2e_work/served/empty-http.git" fsck --full --no-progress --no-dangling || e2e_fail "the http remote does not check"
echo "the before picture followed the commit, rebases went between the window and the terminal, ssh got what git gives it,"
echo "and clones of empty remotes over file:// and http-backend were on git's branch and their first push made it."
