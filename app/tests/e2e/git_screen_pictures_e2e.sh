#!/usr/bin/env bash
# Pictures of a changed screen in the real studio: under its own Xvfb, on a copy of the welcome
# example that the git command line made a repository, with our engine as TOVIK_GIT_BIN. A taller
# header on the welcome screen gives, in the git window, the screen before and after the change,
# the picture of the differing pixels and the share of the screen that changed; a change only in
# a comment gives pictures with no difference. The branch policy chosen in the window lands in
# project.json.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-pictures-e2e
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
(cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
  git add -A && git commit -qm "Initial project")

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
picture='.git.pictures["tovik/main.tovik"]'

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the project's repository"
# The header's padding grows at every width.
grep -qF '#padding all {pageWidth < 480 ? 16 : 24}' "$project/tovik/main.tovik" || e2e_fail "the example's header changed"
sed -i 's/#padding all {pageWidth < 480 ? 16 : 24}/#padding all 60/' "$project/tovik/main.tovik"
tap "key=topbar-git"
wait_state '.git.window == true' "the Git button to open the git window"
wait_state "$picture.state == \"ready\"" "the pictures of the changed welcome screen"
wait_state "$picture.ratio > 0.01 and $picture.before and $picture.after and $picture.diff" \
  "before, after and difference pictures with a share of changed pixels"
e2e_wait_until 30 "the pictures in the window" e2e_found "key=git-picture-diff-tovik/main.tovik"
e2e_wait_until 30 "the share in the window" e2e_found "key=git-picture-percent-tovik/main.tovik"
e2e_screenshot "$e2e_work/git-pictures.png"
# A picture opens full size in the viewer, which Escape closes.
tap "key=git-picture-diff-tovik/main.tovik"
e2e_wait_until 30 "the picture viewer" e2e_has_keyed image-gallery-picture
e2e_wait_until 10 "the diff picture's caption" e2e_found "text=tovik/main.tovik · diff  ·  3 / 3"
e2e_key escape
viewer_closed() { ! e2e_has_keyed image-gallery; }
e2e_wait_until 10 "Escape to close the picture viewer" viewer_closed

# A comment alone changes no pixel.
git -C "$project" checkout -q -- tovik/main.tovik
printf '\n// only a comment\n' >> "$project/tovik/main.tovik"
wait_state "$picture.state == \"ready\" and $picture.ratio == 0" "pictures of a change that shows nothing"

# The branch policy is the project's: chosen in the window, kept in project.json.
tap "key=git-policy-integration-merge"
e2e_wait_until 30 "the merge policy in project.json" \
  jq -e '.git.policy.integration == "merge" and .git.defaultBranch == "main"' "$project/project.json"
tap "key=git-policy-pushOnCommit"
e2e_wait_until 30 "push on commit switched off in project.json" \
  jq -e '.git.policy.pushOnCommit == false and .git.policy.integration == "merge"' "$project/project.json"
wait_state '.git.policy.pushOnCommit == false' "the window to follow the saved policy"
e2e_found "text=Push on commit: off" > /dev/null || e2e_fail "the switch does not show its new state"
e2e_stop_studio INT
echo "the git window showed the changed screen before and after, its differing pixels and their share,"
echo "and kept the branch policy chosen in it in project.json."
