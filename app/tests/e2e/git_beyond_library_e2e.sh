#!/usr/bin/env bash
# The git window and the agent git tools on one project whose repository the git command puts,
# one after another, in the states its library cannot handle alone: files under git-lfs and a
# rot13 clean filter, a refusing pre-commit and commit-msg hook (the latter under core.hooksPath),
# commit.gpgsign with an ssh key and with a gpg key, a sparse, a split and a checksum-less index, core.ignorecase on
# this case-keeping disk and status.showUntrackedFiles=no. The git command is the judge of every
# state: what the studio lists is what `git status` lists, what it commits is the blob `git
# hash-object` makes, a hook's refusal stops the commit and is shown in plain words. Every state
# is tried and the verdicts are printed side by side; the test fails if any differ.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-beyond-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN=${TOVIK_GIT_BIN:-$e2e_build/app/tovik_git}
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
command -v git-lfs > /dev/null || e2e_fail "git-lfs is not installed (scripts/packages.txt)"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
# A gpg home of the test's own, whose agent goes with it.
export GNUPGHOME="$e2e_work/gnupg"
mkdir -m 700 "$GNUPGHOME"
trap 'gpgconf --kill gpg-agent 2> /dev/null || true; e2e_cleanup' EXIT

e2e_copy_example
# The project's filters and hooks run only in a project the person trusts.
e2e_trust_project
project=$e2e_project
git_p() { git -C "$project" "$@"; }
fixture=(-c user.name=Fixture -c user.email=fixture@example.com)
random_file() { head -c "${2:-4096}" /dev/urandom > "$1"; }
jq '.git = {defaultBranch: "main", policy: {protectMain: false, pushOnCommit: false}}' "$project/project.json" > "$e2e_work/p.json"
mv "$e2e_work/p.json" "$project/project.json"
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" && git config user.email tester@example.com &&
  printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore && mkdir media notes &&
  git lfs install --local > /dev/null && git lfs track 'media/*.png' > /dev/null &&
  git config filter.rot13.clean 'tr A-Za-z N-ZA-Mn-za-m' && git config filter.rot13.smudge 'tr A-Za-z N-ZA-Mn-za-m' &&
  printf 'notes/secret.txt filter=rot13\nnotes/diary.txt filter=rot13\n' >> .gitattributes &&
  echo 'Meet at the old mill' > notes/secret.txt && echo 'Dear diary' > notes/diary.txt &&
  random_file media/photo.png && random_file media/chart.png && random_file media/logo.png &&
  echo first > notes/Readme.txt && echo twin > notes/README.txt && echo plan > notes/Plan.txt &&
  git add -A && git "${fixture[@]}" commit -qm "Initial project")
git_p lfs fsck > /dev/null || e2e_fail "the fixture's LFS store does not check"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
agent() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
# What git lists (without taking its index lock, which would rewrite an index under test), one
# untracked file a line unless the repository hides them, as the window lists them.
cli_changes() {
  local untracked=-uall
  [ "$(git_p config status.showUntrackedFiles || true)" = no ] && untracked=
  git_p --no-optional-locks status --porcelain $untracked | cut -c4- | sort
}
studio_changes() { e2e_state | jq -r '.git.changes[]' | sort; }
# The paths of tovik_git_status's table.
agent_changes() {
  local answer
  answer=$(agent tovik_git_status) || { echo "tovik_git_status failed: $answer"; return 0; }
  grep '^|' <<< "$answer" | grep -o '`[^`]*`' | tr -d '`' | sort || true
}
same_changes() { [ "$(cli_changes)" = "$(studio_changes)" ]; }
# A list on one line, "clean" when empty.
one_line() { local text; text=$(tr '\n' ' ' | sed 's/ $//'); echo "${text:-clean}"; }
shown() { cli_changes | one_line; }
studio_shown() { studio_changes | one_line; }
committed() { git_p show --name-only --format= HEAD | sort | one_line; }
head_id() { git_p rev-parse HEAD; }

verdicts="$e2e_work/verdicts.tsv"
failed=0
# verdict STATE GIT STUDIO [SAME]: a row of the table; SAME (0 or 1) overrides comparing the texts.
verdict() {
  local same=${4:-}
  [ -n "$same" ] || { [ "$2" = "$3" ] && same=1 || same=0; }
  printf '%s\t%s\t%s\t%s\n' "$1" "$2" "$3" "$([ "$same" = 1 ] && echo same || echo DIFFERS)" >> "$verdicts"
  [ "$same" = 1 ] || { failed=1; echo "DIFFERS: $1: git: $2 | studio: $3" >&2; }
}
# The window refreshed, then its list compared with git's for one state.
status_verdict() {
  tap "key=gitDocSync"
  local agent_list
  agent_list=$(agent_changes | one_line)
  # The window has taken up this state once it lists what the engine now answers.
  window_settled() { [ "$(studio_shown)" = "$agent_list" ]; }
  e2e_poll 30 window_settled || true
  verdict "$1: status" "$(shown)" "$(studio_shown)"
  verdict "$1: tovik_git_status" "$(shown)" "$agent_list"
}
# git's own verdict on committing everything with MESSAGE, in a copy of the project, so that what
# the studio does next cannot change it: "committed" or "no commit", and whether WORDS were said.
git_commit_verdict() {
  rm -rf "$e2e_work/oracle" && cp -a "$project" "$e2e_work/oracle"
  local said verdict=committed
  said=$(git -C "$e2e_work/oracle" add -A 2>&1 && git -C "$e2e_work/oracle" commit -qm "$1" 2>&1) || verdict="no commit"
  grep -qF -- "$2" <<< "$said" && verdict="$verdict, hook's words shown"
  echo "$verdict"
}
window_commit() {
  tap "key=gitDocMessage"
  # A refused commit keeps its message: the new one takes its place.
  e2e_key a control
  e2e_key backspace
  e2e_type "$1"
  wait_state ".git.message == \"$1\"" "the typed message to reach the session"
  tap "key=gitDocCommit"
  e2e_poll 60 state_holds "(.git.outcome == \"committed\" and .git.head == \"$1\") or .git.error != null" || true
}
dismiss() {
  if state_holds '.git.error != null'; then
    tap "key=gitDocDismissError"
    wait_state '.git.error == null' "the banner to be dismissed"
  fi
}
banner_key() {
  local key
  key=$(e2e_hook studio.keys | jq -r 'map(select(.key | startswith("gitDocError-")) | .key) | first // empty')
  echo "${key:-none}"
}
blob_verdict() {
  local path=$1
  verdict "$2: blob of $path" "$(git_p hash-object --path="$path" "$path")" "$(git_p rev-parse "HEAD:$path" 2>/dev/null || echo none)"
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the repository"
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open"

# LFS: a picture touched, and one copied back unchanged, are clean to git.
touch "$project/media/photo.png"
cp "$project/media/chart.png" "$e2e_work/chart.png" && cp "$e2e_work/chart.png" "$project/media/chart.png"
status_verdict "LFS pictures touched and copied back"
# One changed: listed as git lists it, committed as the LFS pointer git makes.
random_file "$project/media/chart.png" 5000
status_verdict "LFS picture changed"
before=$(head_id)
window_commit "New chart"
blob_verdict media/chart.png "LFS picture committed from the window"
git_p lfs fsck > /dev/null 2>&1 && lfs=passes || lfs=fails
verdict "LFS commit: git lfs fsck" passes "$lfs"
git_p fsck --full --no-progress > /dev/null 2>&1 && fsck=passes || fsck=fails
verdict "LFS commit: git fsck --full" passes "$fsck"
dismiss

# The rot13 clean filter: touched it is clean; changed, the agent's commit stores the filtered text.
touch "$project/notes/secret.txt"
status_verdict "clean filter file touched"
echo 'Meet at the new mill' > "$project/notes/secret.txt"
status_verdict "clean filter file changed"
agent tovik_git_commit '{"message": "Moved the meeting", "paths": ["notes/secret.txt"]}' > "$e2e_work/answer" 2>&1 || true
blob_verdict notes/secret.txt "clean filter file committed by the agent"
dismiss
# Discard writes back what a checkout writes (the filter's smudge side), not the stored form; a
# picture under LFS, which is not text, is not put back at all rather than as its pointer.
echo 'Nothing to tell' > "$project/notes/diary.txt"
random_file "$project/media/logo.png"
cp "$project/media/logo.png" "$e2e_work/logo.png"
discard() {
  tap "key=gitDocSync"
  e2e_wait_until 30 "the window to list $1" state_holds ".git.changes | index(\"$1\")"
  tap "key=gitDocDiscard-$1"
  wait_state '.git.pending != null' "Discard of $1 to ask first"
  tap "key=gitDocConfirm"
  e2e_poll 30 state_holds "(.git.changes | index(\"$1\") | not) or .git.error != null" || true
}
discard notes/diary.txt
verdict "clean filter file discarded from the window" "$(git_p cat-file --filters HEAD:notes/diary.txt)" "$(cat "$project/notes/diary.txt")"
discard media/logo.png
cmp -s "$project/media/logo.png" "$e2e_work/logo.png" && kept="the picture kept" || kept="the picture overwritten"
verdict "LFS picture's Discard from the window" "the picture kept" "$kept"
dismiss
git_p checkout -q -- media/logo.png

# A secret scanner's pre-commit refuses: no commit, its words shown.
cat > "$project/.git/hooks/pre-commit" <<'HOOK'
#!/bin/sh
if git diff --cached | grep -q 'API_KEY='; then
  echo "secret-scan: API_KEY found in the staged changes" >&2
  exit 1
fi
HOOK
chmod +x "$project/.git/hooks/pre-commit"
echo 'API_KEY=sk-live-1234' > "$project/config.env"
tap "key=gitDocSync"
before=$(head_id)
cli=$(git_commit_verdict "Add the configuration" "secret-scan: API_KEY found")
window_commit "Add the configuration"
studio=$([ "$(head_id)" = "$before" ] && echo "no commit" || echo "committed")
plain="The commit did not happen: the repository's hooks or its commit signing stopped it. What they said: secret-scan: API_KEY found in the staged changes"
e2e_poll 10 e2e_found "text=$plain" && studio="$studio, hook's words shown"
verdict "pre-commit refuses (window)" "$cli" "$studio"
dismiss
git_p reset -q && rm "$project/config.env"

# commit-msg under core.hooksPath asks for a ticket number; the pre-commit in .git/hooks is not
# run any more, as git does not run it.
mkdir -p "$project/.githooks"
cat > "$project/.githooks/commit-msg" <<'HOOK'
#!/bin/sh
grep -qE '^[A-Z]+-[0-9]+ ' "$1" || { echo "commit-msg: start the message with a ticket, like TOV-1" >&2; exit 1; }
HOOK
chmod +x "$project/.githooks/commit-msg"
git_p config core.hooksPath .githooks
git_p add .githooks && git_p commit -qm "TOV-1 Hooks"
echo "more notes" >> "$project/notes/Plan.txt"
before=$(head_id)
cli=$(git_commit_verdict "More notes" "start the message with a ticket")
answer=$(agent tovik_git_commit '{"message": "More notes"}' 2>&1) && studio="committed" || studio="no commit"
[ "$(head_id)" = "$before" ] || studio="committed"
grep -qF "start the message with a ticket" <<< "$answer" && studio="$studio, hook's words shown"
verdict "commit-msg under core.hooksPath refuses (agent)" "$cli" "$studio"
answer=$(agent tovik_git_commit '{"message": "TOV-2 More notes"}' 2>&1) || true
verdict "commit-msg under core.hooksPath accepts (agent)" "TOV-2 More notes" "$(git_p log -1 --format=%s)"
git_p config --unset core.hooksPath

# commit.gpgsign with an ssh key: the window's commit is signed as git signs it.
ssh-keygen -q -t ed25519 -N "" -C signing -f "$e2e_work/signing" > /dev/null
git_p config gpg.format ssh && git_p config user.signingkey "$e2e_work/signing.pub" && git_p config commit.gpgsign true
echo "tester@example.com $(cat "$e2e_work/signing.pub")" > "$e2e_work/allowed"
git_p config gpg.ssh.allowedSignersFile "$e2e_work/allowed"
echo "signed line" >> "$project/notes/Plan.txt"
window_commit "Signed notes"
git_p verify-commit HEAD > /dev/null 2>&1 && signed=passes || signed=fails
verdict "commit.gpgsign ssh: git verify-commit of the window's commit" passes "$signed"
dismiss
git_p config --unset commit.gpgsign

# commit.gpgsign with a throwaway gpg key (gpg.format openpgp): the window's commit and the agent's
# are signed as git signs them.
gpg --batch --quiet --pinentry-mode loopback --passphrase '' \
  --quick-generate-key "Studio Tester <tester@example.com>" ed25519 sign never 2> /dev/null
git_p config gpg.format openpgp && git_p config user.signingkey tester@example.com && git_p config commit.gpgsign true
echo "gpg signed line" >> "$project/notes/Plan.txt"
window_commit "Gpg signed notes"
git_p verify-commit HEAD > /dev/null 2>&1 && signed=passes || signed=fails
verdict "commit.gpgsign gpg: git verify-commit of the window's commit" "passes, Gpg signed notes" "$signed, $(git_p log -1 --format=%s)"
dismiss
echo "gpg signed by the agent" >> "$project/notes/Plan.txt"
agent tovik_git_commit '{"message": "Gpg signed by the agent"}' > /dev/null 2>&1 || true
git_p verify-commit HEAD > /dev/null 2>&1 && signed=passes || signed=fails
verdict "commit.gpgsign gpg: git verify-commit of the agent's commit" "passes, Gpg signed by the agent" "$signed, $(git_p log -1 --format=%s)"
git_p config --unset commit.gpgsign && git_p config --unset gpg.format

# Index formats newer git writes: sparse, split, and without a checksum (index.skipHash).
git_p sparse-checkout init --cone --sparse-index && git_p sparse-checkout set tovik notes
printf '\n// sparse\n' >> "$project/tovik/main.tovik" && echo new > "$project/notes/new.txt"
status_verdict "sparse index"
listed=$(shown)
agent tovik_git_commit '{"message": "Sparse work"}' > "$e2e_work/answer" 2>&1 || true
verdict "sparse index: agent commit records" "$listed" "$(committed)"
git_p fsck --full --no-progress > /dev/null 2>&1 && fsck=passes || fsck=fails
verdict "sparse index: git fsck --full" passes "$fsck"
git_p sparse-checkout disable
dismiss
git_p update-index --split-index
echo split >> "$project/notes/Plan.txt"
status_verdict "split index"
git_p update-index --no-split-index
dismiss
python3 - "$project/.git/index" <<'ZERO'
import sys
data = open(sys.argv[1], 'rb').read()
open(sys.argv[1], 'wb').write(data[:-20] + b'\0' * 20)
ZERO
echo skip >> "$project/notes/Plan.txt"
status_verdict "index without a checksum (skipHash)"
verdict "skipHash index: banner" "none" "$(banner_key)"
dismiss
git_p update-index -q --really-refresh || true
git_p add -A && git_p commit -qm "TOV-3 Index formats done"

# core.ignorecase=true on this case-keeping disk: twins tracked, a case-only rename.
git_p config core.ignorecase true
mv "$project/notes/Plan.txt" "$project/notes/plan.txt"
echo edited >> "$project/notes/README.txt"
status_verdict "core.ignorecase=true"
git_p config --unset core.ignorecase
git_p add -A && git_p commit -qm "TOV-4 Case"

# status.showUntrackedFiles=no: a new file is not listed, and a window commit leaves it out.
git_p config status.showUntrackedFiles no
echo scratch > "$project/scratch.txt"
echo tracked >> "$project/notes/Readme.txt"
status_verdict "status.showUntrackedFiles=no"
window_commit "Tracked notes"
verdict "status.showUntrackedFiles=no: window commit records" "notes/Readme.txt" "$(committed)"
dismiss

e2e_stop_studio INT

# On a Russian system the same refusal reads in Russian, with the hook's own words.
git_p config --unset status.showUntrackedFiles
echo 'API_KEY=sk-live-5678' > "$project/config.env"
export LANG=ru_RU.UTF-8
e2e_start_studio
wait_state '.git.branch == "main"' "the git session to open the repository in Russian"
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open in Russian"
before=$(head_id)
window_commit "Configuration"
plain="Коммит не создан: его остановили хуки репозитория или подпись коммитов. Их ответ: secret-scan: API_KEY found in the staged changes"
e2e_poll 10 e2e_found "text=$plain" && studio="banner in Russian" || studio="no Russian banner"
verdict "pre-commit refusal on a Russian system" "banner in Russian" "$studio"
verdict "pre-commit refusal on a Russian system: commit" "$before" "$(head_id)"
e2e_stop_studio INT

# An engine that finds no git command: the repository's filters make its status one git must
# tell, so the window says so in plain words, shows no empty list beside it and offers no Commit.
mkdir -p "$e2e_work/no-git"
printf '#!/bin/sh\nPATH=%s exec %s "$@"\n' "$e2e_work/no-git" "$TOVIK_GIT_BIN" > "$e2e_work/no-git/tovik_git"
chmod +x "$e2e_work/no-git/tovik_git"
export LANG=en_US.UTF-8 TOVIK_GIT_BIN="$e2e_work/no-git/tovik_git"
e2e_start_studio
tap "key=topbar-git"
wait_state '.git.window == true' "the git window to open without git"
e2e_poll 60 state_holds '.git.error != null' || true
plain="This repository needs the git command (for its hooks, filters, signing, index format or settings), and git is not installed: install git, then press Sync."
e2e_poll 10 e2e_found "text=$plain" && studio="refused in plain words" || studio="no plain refusal"
e2e_found "key=gitDocHistory" > /dev/null || e2e_found "key=gitDocSelectChanges" > /dev/null && studio="$studio, lists shown"
e2e_found "key=gitDocCommit" > /dev/null && studio="$studio, Commit offered"
verdict "no git command installed" "refused in plain words" "$studio"
verdict "no git command installed: commit" "$before" "$(head_id)"
e2e_stop_studio INT
echo
printf 'state\tgit\tstudio\tverdict\n' | cat - "$verdicts" | column -t -s $'\t'
[ "$failed" = 0 ] || e2e_fail "the studio differs from git in the states above"
echo "LFS, a clean filter, hooks, signing, three index formats and two settings: the studio did what git does."
