#!/usr/bin/env bash
# A cloned repository whose texts carry terminal controls (a title change ESC]0;…BEL, a screen
# clear ESC[2J, and CSI as U+009B): the branch's name, a commit's message and author, and the
# ERR packet of its origin, a hostile server on loopback. In the real studio under Xvfb, the
# agent's git tools (called through the real tool server) and the git window answer and show
# those texts with the controls taken out and the words around them kept, as the git command
# line prints them less the controls.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-control-bytes-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
esc=$'\e' bel=$'\a' csi=$'\xc2\x9b'
controls="${esc}]0;owned${bel}${esc}[2J${csi}31m"

# The hostile origin: every request answered with an ERR packet full of controls.
remote_text="${controls}the remote says hello"
python3 "$(dirname "$0")/hostile_git_remote.py" "$e2e_work/remote.port" "$(printf '%s' "$remote_text" | xxd -p | tr -d '\n')" &
remote_pid=$!
trap 'e2e_stop_pid "$remote_pid"; e2e_cleanup' EXIT
e2e_wait_until 20 "the hostile remote to listen" test -s "$e2e_work/remote.port"

e2e_copy_example
project=$e2e_project
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" && git config user.email tester@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && git add -A && git commit -qm "Initial project" &&
  git checkout -qb "feat${csi}2J" && printf '\n// hostile\n' >> tovik/main.tovik &&
  git -c user.name="Mallory${esc}[2J" commit -qam "${controls}Look here" &&
  git remote add origin "http://127.0.0.1:$(cat "$e2e_work/remote.port")/project.git")

# What git prints, less the controls: the oracle for what the studio answers and shows.
without_controls() { python3 -c 'import re, sys; sys.stdout.write(re.sub("[\x00-\x08\x0b\x0c\x0e-\x1f\x7f\x80-\x9f]", "", sys.stdin.read()))'; }
branch=$(git -C "$project" branch --show-current | without_controls)
subject=$(git -C "$project" log -1 --format=%s | without_controls)
author=$(git -C "$project" log -1 --format=%an | without_controls)
[ "$branch" = "feat2J" ] && [ "$subject" = "]0;owned[2J31mLook here" ] && [ "$author" = "Mallory[2J" ] ||
  e2e_fail "the fixture's texts are not as meant: $branch / $subject / $author"

# no_controls WHAT TEXT: the text holds no control, raw or escaped as JSON.
no_controls() {
  if grep -qaP '[\x00-\x08\x0b\x0c\x0e-\x1f\x7f]|\xc2[\x80-\x9f]' <<< "$2" ||
    grep -qiE '\\u00(0[0-8bcef]|1[0-9a-f]|7f|[89][0-9a-f])' <<< "$2"; then
    e2e_fail "$1 carries terminal controls: $(od -c <<< "$2" | head -20)"
  fi
}
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
shown() { e2e_found "text=$1" > /dev/null; }

e2e_start_studio
wait_state '.git.state == "ready" and .git.commits == 2' "the git session to open the repository"
state=$(e2e_state)
no_controls "the studio state" "$state"
jq -e --arg branch "$branch" '.git.branch == $branch and (.git.branches | index($branch))' <<< "$state" > /dev/null ||
  e2e_fail "the state names the branch as: $(jq -c '[.git.branch, .git.branches]' <<< "$state")"

# The agent's tools, through the real tool server.
log=$(agent tovik_git_log) || e2e_fail "tovik_git_log failed: $log"
no_controls "tovik_git_log" "$log"
grep -qF -- "$subject" <<< "$log" && grep -qF -- "$author" <<< "$log" || e2e_fail "tovik_git_log lost the words around the controls: $log"
branches=$(agent tovik_git_branch) || e2e_fail "tovik_git_branch failed: $branches"
no_controls "tovik_git_branch" "$branches"
grep -qF -- "\`$branch\`" <<< "$branches" || e2e_fail "tovik_git_branch lost the branch: $branches"
status=$(agent tovik_git_status) || e2e_fail "tovik_git_status failed: $status"
no_controls "tovik_git_status" "$status"
grep -qF -- "$branch" <<< "$status" || e2e_fail "tovik_git_status lost the branch: $status"

# The git window shows the branch and the message without them.
e2e_wait_until 30 "the Git button" e2e_found "key=topbar-git"
at=$(e2e_found "key=topbar-git")
e2e_click ${at% *} ${at#* }
wait_state '.git.window == true' "the git window to open"
e2e_wait_until 30 "the window to show the branch $branch" shown "branch $branch"
shown "● $branch" || e2e_fail "the window's branch list does not show $branch"
e2e_wait_until 30 "the window to show the message $subject" shown "$subject"

# Fetch from the hostile origin: its ERR packet is said without the controls.
e2e_wait_until 30 "the Fetch button" e2e_found "key=gitDocFetch"
at=$(e2e_found "key=gitDocFetch")
e2e_click ${at% *} ${at#* }
wait_state '.git.error != null and .git.busy == ""' "the fetch to fail on the hostile remote"
state=$(e2e_state)
no_controls "the state after the fetch" "$state"
# The window says what the remote said, with its words and without the controls.
said="cannot fetch from origin: remote error: ]0;owned[2J31mthe remote says hello"
[ "$(jq -r '.git.error' <<< "$state")" = network ] || e2e_fail "the fetch failed as $(jq -r '.git.error' <<< "$state")"
said="The remote could not be reached: check the network and the address, then try again. What it said: $said"
# The packet's own line break may end it.
shown_said() { shown "$said" || shown "$said"$'\n'; }
e2e_wait_until 30 "the window to say: $said" shown_said

e2e_stop_studio INT
echo "Branch, message, author and the remote's ERR packet reached the agent and the window without terminal controls."
