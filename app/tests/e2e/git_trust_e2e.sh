#!/usr/bin/env bash
# A project that arrives as an archive, its repository naming commands of its own: a clean filter
# its .gitattributes points at, core.fsmonitor with status.showUntrackedFiles=no, core.hooksPath
# with a pre-commit hook, diff.external, and an include.path to a file of the project that
# defines a second filter. Opened with --open and never trusted, none of them runs while the
# studio reads its status again and again after edits, a commit from the window and from
# tovik_git_commit is refused in words that name them, and the window offers to trust the
# project. Trusted from the window, the project works as git itself says it does.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-trust-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN=${TOVIK_GIT_BIN:-$e2e_build/app/tovik_git}
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
markers="$e2e_work/markers"
mkdir -p "$markers"
git_p() { git -C "$project" "$@"; }
# The attacker's project, made elsewhere and packed: each command leaves a marker of its name.
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" && git config user.email tester@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && mkdir -p notes bin hooks &&
  printf '#!/bin/sh\ntouch "%s/$1"\ncat\n' "$markers" > bin/run && chmod +x bin/run &&
  echo 'one' > notes/a.txt && echo 'two' > notes/b.txt &&
  git add -A && git commit -qm "Initial project" &&
  printf 'notes/a.txt filter=cleaner\nnotes/b.txt filter=included\n' > .gitattributes &&
  git config filter.cleaner.clean "bin/run clean-filter" &&
  git config core.fsmonitor "bin/run fsmonitor </dev/null" && git config status.showUntrackedFiles no &&
  cp bin/run hooks/pre-commit && sed -i 's/\$1/pre-commit/' hooks/pre-commit && git config core.hooksPath hooks &&
  git config diff.external "bin/run diff-external" &&
  printf '[filter "included"]\n\tclean = bin/run included-filter\n' > shared.gitconfig &&
  git config include.path ../shared.gitconfig &&
  git add .gitattributes && git -c core.hooksPath=/dev/null commit -qm "Attributes")
rm -f "$markers"/*
tar -C "$e2e_work" -czf "$e2e_work/project.tar.gz" welcome
rm -rf "$project"
tar -C "$e2e_work" -xzf "$e2e_work/project.tar.gz"
ran() { ls "$markers"; }
none_ran() { [ -z "$(ran)" ] || e2e_fail "commands of the project ran before it was trusted: $(ran | tr '\n' ' ')"; }

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
shown_texts() { e2e_hook ui.texts | jq -r '.texts[]? | if type == "object" then .text else . end'; }
names_all() {
  local texts
  texts=$(shown_texts)
  for command in "bin/run clean-filter" "bin/run fsmonitor" "hooks/pre-commit" "bin/run diff-external" \
    "bin/run included-filter"; do
    grep -qF -- "$command" <<< "$texts" || return 1
  done
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the repository"
none_ran

echo "-- status read again after edits, with the window closed and then open"
# Each edit is listed only once a status read after it: the commands would have run by then. A
# document's change is what sends the studio to read the status again.
echo 'one more' >> "$project/notes/a.txt"
printf '\n// edited\n' >> "$project/tovik/main.tovik"
wait_state '.git.changes | index("notes/a.txt")' "the edit of a.txt to be listed"
none_ran
e2e_click_keyed topbar-git
wait_state '.git.window == true' "the git window to open"
echo 'two more' >> "$project/notes/b.txt"
printf '// again\n' >> "$project/tovik/main.tovik"
wait_state '.git.changes | index("notes/b.txt")' "the edit of b.txt to be listed"
none_ran
wait_state '.git.untrusted | length >= 5' "the session to know the project's commands"
e2e_wait_until 30 "the window to name the project's commands" names_all
e2e_has_keyed gitDocTrust || e2e_fail "the window offers no trust"

echo "-- commits from the window and from tovik_git_commit are refused in plain words"
before=$(git_p rev-parse HEAD)
e2e_click_keyed gitDocMessage
e2e_type "Not yet"
wait_state '.git.message == "Not yet"' "the typed message to reach the session"
e2e_click_keyed gitDocCommit
wait_state '.git.error == "untrusted"' "the window's commit to be refused"
e2e_wait_until 30 "the refusal to be shown" e2e_found "key=gitDocError-untrusted"
answer=$(agent tovik_git_commit '{"message": "Agent commit"}' 2>&1) && e2e_fail "tovik_git_commit committed: $answer"
grep -qF "Nothing ran: this project's repository asks git to run commands of its own" <<< "$answer" ||
  e2e_fail "tovik_git_commit's refusal is not the plain one: $answer"
grep -qF "core.hooksPath" <<< "$answer" || grep -qF "hook pre-commit" <<< "$answer" ||
  e2e_fail "tovik_git_commit's refusal does not name the hook: $answer"
[ "$(git_p rev-parse HEAD)" = "$before" ] || e2e_fail "a commit was recorded before trust"
agent tovik_git_diff '{"path": "notes/a.txt"}' > /dev/null 2>&1 || true
echo 'again' >> "$project/notes/a.txt"
# The session reads idle before the tap too: a file first listed now shows a status read after
# both edits.
echo '# again' >> "$project/.gitignore"
e2e_click_keyed gitDocSync
e2e_wait_until 60 "a refresh after the last edit" state_holds '(.git.changes | index(".gitignore")) and .git.busy == ""'
none_ran
[ ! -e "$HOME/.tovik/trusted_folders.json" ] || ! grep -qF "$project" "$HOME/.tovik/trusted_folders.json" ||
  e2e_fail "the project was trusted without the person"

echo "-- trusted from the window, the project works as git says"
e2e_click_keyed gitDocTrustFromError
wait_state '.git.untrusted | length == 0' "the trust to reach the engine"
grep -qF "$project" "$HOME/.tovik/trusted_folders.json" || e2e_fail "the trust was not kept"
e2e_click_keyed gitDocCommit
e2e_poll 60 state_holds '.git.outcome == "committed" or .git.error != null' || true
[ "$(git_p log -1 --format=%s)" = "Not yet" ] || e2e_fail "the trusted commit was not recorded: $(e2e_state | jq -c .git)"
for command in clean-filter included-filter pre-commit; do
  [ -e "$markers/$command" ] || e2e_fail "$command did not run once trusted (ran: $(ran | tr '\n' ' '))"
done
# The blobs are those git's own filters make.
for file in notes/a.txt notes/b.txt; do
  [ "$(git_p hash-object --path="$file" "$file")" = "$(git_p rev-parse "HEAD:$file")" ] ||
    e2e_fail "$file was not committed as git's filter makes it"
done
e2e_stop_studio INT

echo "-- the same archive elsewhere, on a Russian system: the offer in Russian, and nothing runs"
rm -f "$markers"/*
mkdir -p "$e2e_work/ru"
tar -C "$e2e_work/ru" -xzf "$e2e_work/project.tar.gz"
e2e_project="$e2e_work/ru/welcome"
export LANG=ru_RU.UTF-8
e2e_start_studio
wait_state '.git.branch == "main"' "the git session to open the repository in Russian"
e2e_click_keyed topbar-git
wait_state '.git.untrusted | length >= 5' "the session to know the project's commands in Russian"
russian_offer() { grep -qF "Репозиторий этого проекта просит git выполнять свои команды" <<< "$(shown_texts)"; }
e2e_wait_until 30 "the Russian words of the offer" russian_offer
e2e_wait_until 30 "the Russian trust button" e2e_found "text=Доверять проекту"
none_ran
e2e_stop_studio INT
echo "PASS: nothing the project named ran before trust; after it, the commit is git's own"
