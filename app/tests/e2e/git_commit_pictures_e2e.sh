#!/usr/bin/env bash
# Pictures of a commit of the history in the real studio, under its own Xvfb with our engine and
# the shipped git window document. The project's banner lives in an imported part and takes the
# theme's primary colour; a later commit changed that part, its colour and the theme since. The
# selected older commit still shows its screen before and after in the theme and with the part of
# its own revisions: the old green banner, never the red one on disk. A hunk of the changes then
# opens its file in the code editor at its line.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-commit-pictures-e2e
e2e_start_xvfb 1280x800
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
trap 'e2e_cleanup' EXIT

e2e_copy_example
project=$e2e_project
screen="tovik/main.tovik"
# Both theme files, so the colour holds whichever mode the studio is in.
set_primary() {
  for mode in light dark; do
    jq --arg colour "$1" '.colors.primary = $colour' "$project/data/theme/$mode.json" > "$e2e_work/theme.json"
    mv "$e2e_work/theme.json" "$project/data/theme/$mode.json"
  done
}
banner() { printf '@Banner\n  Container width: 390 height: %s\n    #decoration color:$theme.colors.primary\n' "$1" > "$project/tovik/parts.tovik"; }
page() {
  printf 'import "parts"\nColumn\n  $Banner\n  Text "%s"\n    #style fontSize:40 color:#FF2050F0\n' "$1" > "$project/$screen"
}
fixture=(-c user.name=Fixture -c user.email=fixture@example.com)
set_primary "#FF12AB34"
banner 400
page one
(cd "$project" && git init -q -b main && printf '.tovik/\n' > .gitignore && git add -A &&
  git "${fixture[@]}" commit -qm "Green banner")
page two
(cd "$project" && git "${fixture[@]}" commit -qam "Second title")
set_primary "#FFAB1234"
banner 700
(cd "$project" && git "${fixture[@]}" commit -qam "Red banner")
second=$(git -C "$project" rev-parse --short=7 HEAD~1)

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 60 "$2" state_holds "$1"; }
tap() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  local at
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}
has_colour() { python3 "$(dirname "$0")/png_colour_count.py" "$1" "$2" "$3"; }

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main" and .git.commits == 3' "the git session to read the three commits"
tap "key=topbar-git"
wait_state '.git.window == true' "the Git button to open the git window"
tap "key=gitDocCommit-$second"
wait_state ".git.selected != \"changes\" and .git.selectedFiles == [\"$screen\"]" "the older commit's files"
wait_state ".git.pictures[\"$screen\"].state == \"ready\"" "the pictures of the older commit's screen"
wait_state ".git.pictures[\"$screen\"].ratio > 0 and .git.pictures[\"$screen\"].ratio < 0.2" \
  "pictures that differ in the title only"
for side in before after; do
  tap "key=gitDoc${side^}-$screen"
  e2e_wait_until 30 "the $side picture in the viewer" e2e_has_keyed image-gallery-picture
  e2e_screenshot "$e2e_work/$side.png"
  has_colour "$e2e_work/$side.png" 12AB34 2000 || e2e_fail "the $side picture lacks the commit's green banner"
  ! has_colour "$e2e_work/$side.png" AB1234 50 || e2e_fail "the $side picture shows the banner on disk"
  e2e_key escape
  viewer_closed() { ! e2e_has_keyed image-gallery; }
  e2e_wait_until 10 "Escape to close the picture viewer" viewer_closed
done

# A hunk of the changes opens its file in the code editor at the line it changed.
(cd "$project" && for i in $(seq 1 10); do printf '// note %s\n' "$i" >> "$screen"; done &&
  git "${fixture[@]}" commit -qam "Notes")
sed -i 's|^// note 10$|// note ten|' "$project/$screen"
tap "key=gitDocSelectChanges"
wait_state ".git.selected == \"changes\" and .git.lines[\"$screen\"] == \"ready\"" "the changed screen's lines"
tap "key=gitDocEdit-0-$screen"
e2e_wait_state 30 "\"activeFile\":\"[^\"]*/$screen\".*\"caret\":\\{\"line\":15," \
  "the hunk to open the screen at its changed line"
e2e_stop_studio INT
echo "the older commit's screen showed before and after in the theme and with the imported part"
echo "of its own revisions; a hunk opened its file at its line."
