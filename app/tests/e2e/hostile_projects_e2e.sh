#!/usr/bin/env bash
# Opens hostile projects in the real studio under Xvfb, each with a canary folder beside it and
# a fresh HOME: a document linked to the canary, ".tovik" and "state.json" linked out, tabs
# outside the project, "data" linked to HOME, a FIFO project.json, a FIFO font and project.json
# linked to /dev/zero. The studio must show its window (no hang on a special file), say why it
# refused what it refused, and leave every canary and HOME file as it was after a typed key and
# a quit; no font folder of its own may stay in the temporary folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" hostile-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
work=$e2e_work source_dir=$e2e_source
mkdir -p "$work/tmp"
export TMPDIR="$work/tmp"
printf 'export PATH=/usr/bin:/bin\n' > "$HOME/.bashrc"
printf 'notes of the user\n' > "$HOME/notes.txt"
mkdir -p "$HOME/fonts" "$HOME/strings"
printf '{"Home":"fonts/home.ttf"}\n' > "$HOME/fonts/fonts.json"
printf '{"greeting":"private"}\n' > "$HOME/strings/app_en.json"

# Every file of HOME that exists now, with its sha256; the studio's own files come later.
home_files=$(cd "$HOME" && find . -type f | sort)
home_sums=$(cd "$HOME" && echo "$home_files" | xargs -d '\n' sha256sum)

fail() { e2e_fail "($case_name) $*"; }

# A copy of the example project and a canary folder beside it.
new_case() {
  case_name=$1
  case_dir="$work/$case_name"
  project="$case_dir/project"
  e2e_project=$project
  canary="$case_dir/canary"
  mkdir -p "$canary"
  cp -R "$source_dir/examples/welcome" "$project"
  rm -rf "$project/.tovik"
  printf 'canary %s\n' "$case_name" > "$canary/secret.txt"
  printf '{"openTabs":["/etc/passwd"],"editorMode":"design"}\n' > "$canary/state.json"
}

# Starts the studio on the case's project and waits until its window shows its shell. A studio
# that hangs on a special file never gets there.
start_studio() {
  e2e_start_studio
  log=$e2e_log
  last_pid=$e2e_studio_pid
  echo "$case_name: window shown"
}

# Waits up to 15 s for a line of the studio's output that holds every given text.
said() {
  for text in "$@"; do grep -qF -- "$text" "$log" || return 1; done
}
expect_said() { e2e_wait_until 15 "the studio to say: $*" said "$@"; }

# A key typed into whatever has the focus, then a clean quit.
type_and_quit() {
  # Without a window manager the keyboard follows the pointer: keep it over the window.
  xdotool mousemove --window "$e2e_window" 640 300
  xdotool key --delay 40 x Return
  sleep 1.5
  e2e_stop_studio INT
}

canary_sums() { (cd "$canary" && find . -type f -o -type l | sort | xargs -d '\n' sha256sum); }

check_untouched() {
  [ "$(canary_sums)" = "$canary_before" ] || fail "the canary folder changed: $(canary_sums)"
  local now
  now=$(cd "$HOME" && echo "$home_files" | xargs -d '\n' sha256sum)
  [ "$now" = "$home_sums" ] || fail "a file of HOME changed: $now"
  # The studio removes its font folder at exit. Its guest preview is killed outright and cannot:
  # the next run removes that one, so at most the last guest's folder is left.
  if compgen -G "$TMPDIR/quillon-fonts-$last_pid-*" >/dev/null; then fail "the studio left its font folder"; fi
  local left
  left=$(find "$TMPDIR" -maxdepth 1 -name 'quillon-fonts-*' | wc -l)
  [ "$left" -le 1 ] || fail "font folders pile up in $TMPDIR: $(ls "$TMPDIR")"
  echo "$case_name: canary and HOME unchanged"
}

run_case() {
  canary_before=$(canary_sums)
  start_studio
  "$@"
  type_and_quit
  check_untouched
}

# 1. The main document is a link to a file of the canary: opening it from the file tree is refused.
new_case document-linked-out
ln -sf "$canary/secret.txt" "$project/tovik/main.tovik"
mkdir -p "$project/.tovik"
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"
open_linked_document() {
  e2e_click_file_row main.tovik
  expect_said "not opened: $project/tovik/main.tovik" "leads out of the project"
}
run_case open_linked_document

# 2. ".tovik" is a link to the canary folder.
new_case state-folder-linked-out
ln -s "$canary" "$project/.tovik"
run_case expect_said "leads out of the project through a symbolic link: the editor state is neither read nor saved"

# 3. ".tovik/state.json" is a link to the user's ~/.bashrc.
new_case state-file-linked-out
mkdir -p "$project/.tovik"
ln -s "$HOME/.bashrc" "$project/.tovik/state.json"
run_case expect_said "leads out of the project through a symbolic link: the editor state is neither read nor saved"

# 4. The stored tabs name files outside the project, one of them through a link.
new_case tabs-outside
mkdir -p "$project/.tovik"
ln -s "$canary/secret.txt" "$project/peek.tovik"
printf '{"openTabs": ["../canary/secret.txt", "%s", "peek.tovik", "%s"], "activeTabIndex": 0, "editorMode": "dev"}\n' \
  "$HOME/notes.txt" "$canary/state.json" > "$project/.tovik/state.json"
run_case expect_said "Ignored paths outside the project in state.json" "../canary/secret.txt" "peek.tovik"

# 5. "data" is a link to HOME: its strings, theme and fonts are not read from there.
new_case data-linked-to-home
rm -rf "$project/data"
ln -s "$HOME" "$project/data"
run_case expect_said "data/strings leads out of the project through a symbolic link: not read"

# 6. project.json is a FIFO nobody writes to.
new_case project-manifest-fifo
rm -f "$project/project.json"
mkfifo "$project/project.json"
run_case expect_said "Failed to load $project/project.json" "not a regular file"

# 7. A font of the project is a FIFO.
new_case font-fifo
mkdir -p "$project/data/fonts"
printf '{"Hostile":"data/fonts/hostile.ttf"}\n' > "$project/data/fonts/fonts.json"
mkfifo "$project/data/fonts/hostile.ttf"
run_case expect_said "hostile.ttf" "not a regular file"

# 8. project.json is a link to /dev/zero.
new_case project-manifest-dev-zero
rm -f "$project/project.json"
ln -s /dev/zero "$project/project.json"
run_case expect_said "Failed to load $project/project.json" "leads out of the project"

echo "Every hostile project was opened or refused with its reason, and no canary or HOME file changed."
