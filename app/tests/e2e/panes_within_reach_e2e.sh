#!/usr/bin/env bash
# Every pane within reach: under its own Xvfb at 1280x800, on a copy of the welcome example with
# a fresh HOME, the studio is driven through its debug control server. Controls are found with
# the "ui.find" hook and clicked at the rectangle it gives; keys are real key presses. It checks
# the welcome page of an empty editor, the status bar's problem counts, find in files by
# Control+Shift+F and by the quick-open command, the terminal (a typed command runs in the
# project folder), the outline, the preview's Live/Edit switch, and that version history, Git,
# Share and "Download ZIP" each say they are not built yet.
set -euo pipefail
build_dir=$(cd "${1:?usage: panes_within_reach_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/reach-e2e.XXXXXX")
studio_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$project/.tovik" "$work/home" "$work/run"
chmod 700 "$work/run"
# Developer mode with the folders open and no tab.
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"

unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11 SHELL=/bin/sh
cd "$source_dir"
"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!

access="$HOME/.tovik/debug-control.json"
# A request to the debug control server: a path and its query pairs (values URL-encoded).
control() {
  local path=$1 port token
  shift
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  local query=()
  for pair in "$@"; do query+=(--data-urlencode "$pair"); done
  curl -sf --max-time 5 -G -H "Authorization: Bearer $token" "http://127.0.0.1:$port$path" "${query[@]}"
}
studio_state() { control /hook name=studio.state; }
fail() {
  echo "FAILED: $*" >&2
  # What the window showed, kept beside the build for a look.
  control /screenshot pr=1 > "$build_dir/panes_within_reach_failure.png" 2>/dev/null || true
  echo "--- the window: $build_dir/panes_within_reach_failure.png" >&2
  echo "--- last studio state: $(studio_state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}
# Runs a JavaScript expression over JSON read from stdin as `s`; prints its value, fails on
# false or undefined.
json_holds() {
  node -e '
    let text = ""; process.stdin.on("data", (d) => (text += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(text || "{}");
      const value = eval(process.argv[1]);
      if (value === undefined || value === false) process.exit(1);
      console.log(value);
    });' "$1"
}
# Waits up to 30 s until the expression holds over the studio state.
wait_state() {
  local expression=$1 what=$2 deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if studio_state 2>/dev/null | json_holds "$expression" >/dev/null 2>&1; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.2
  done
  fail "$what"
}
# The centre of a control on screen, found by "key=..." or "text=...", waiting up to 30 s.
centre_of() {
  local what=$1 deadline=$((SECONDS + 30)) found
  while [ "$SECONDS" -lt "$deadline" ]; do
    found=$(control /hook name=ui.find "$what" 2>/dev/null |
      json_holds 's.found && Math.round(s.x + s.w / 2) + " " + Math.round(s.y + s.h / 2)' 2>/dev/null) &&
      { echo "$found"; return 0; }
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while looking for $what"
    sleep 0.2
  done
  fail "no $what on screen ($(control /hook name=ui.find "$what" || true))"
}
shown() { control /hook name=ui.find "$1" 2>/dev/null | json_holds 's.found' >/dev/null 2>&1; }
# A real click at the centre ui.find gives (the window's logical pixels are its pixels here).
tap() {
  local at
  at=$(centre_of "$1") || exit 1
  xdotool mousemove --window "$window" ${at% *} ${at#* } click 1
}

for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
wait_state 's.shell' "the studio shell to show"
window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
xdotool windowactivate --sync "$window" 2>/dev/null || true
sleep 1

# No tab: the editor shows its welcome page, not the note that its layout did not load.
centre_of "text=Welcome" >/dev/null
shown "text=chrome/components/editor_empty.tovik — вёрстка не загрузилась" && fail "the broken-layout note shows"

# The file tree row of tovik/main.tovik, wherever the files pane starts.
files_x=$(studio_state | json_holds 's.panes.files.x + 50') || fail "no files pane in the studio state"
xdotool mousemove --window "$window" "$files_x" 150 click 1
wait_state '/\/tovik\/main\.tovik$/.test(s.activeFile || "")' "main.tovik to open from the file tree"

# A misspelt element on line 3 gives the status bar a problem count.
xdotool key ctrl+p
wait_state 's.quickOpen' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_state '!s.quickOpen && s.caret && s.caret.line === 3' "the caret on line 3"
xdotool key --delay 40 Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdotool type --delay 40 "Contaner"
wait_state 's.problems.some((p) => /Contaner/.test(p.message))' "the misspelt element to be a problem"

tap "key=status-problems"
wait_state 's.bottomPane === "problems" && s.problemsShown' "the problem counts to open the problems list"
tap "key=status-problems"
wait_state 's.bottomPane === "none" && !s.problemsShown' "the problem counts to close it again"

# Find in files by Control+Shift+F; the misspelt word is found in its file once it is saved.
grep -q '^Contaner' "$project/tovik/main.tovik" || sleep 1.5
xdotool key ctrl+shift+f
wait_state 's.bottomPane === "findInFiles"' "Control+Shift+F to open find in files"
centre_of "text=SEARCH" >/dev/null
sleep 0.3
control /type "text=Contaner" >/dev/null || fail "typing into find in files"
centre_of "text=1 match in 1 file" >/dev/null
xdotool key Escape
wait_state 's.bottomPane === "none"' "Escape to close find in files"

# And by the quick-open command.
xdotool key ctrl+p
wait_state 's.quickOpen' "Control+P again"
sleep 0.3
# Quick open keeps the last query (":3"): replace it.
xdotool key ctrl+a BackSpace
xdotool type --delay 60 "/find in"
sleep 0.5
xdotool key Return
wait_state '!s.quickOpen && s.bottomPane === "findInFiles"' "the quick-open command to open find in files"

# The terminal: a shell in the project folder takes typed keys.
tap "key=tool-terminal"
wait_state 's.bottomPane === "terminal"' "the strip to open the terminal"
tap "key=studio-terminal"
sleep 0.5
# Digits and punctuation reach the shell as well as letters.
xdotool type --delay 40 "echo reached-2 > reached.txt"
xdotool key Return
for _ in $(seq 100); do [ -s "$project/reached.txt" ] && break; sleep 0.1; done
[ "$(cat "$project/reached.txt" 2>/dev/null)" = "reached-2" ] || fail "the command typed into the terminal did not run in the project"

tap "key=tool-outline"
wait_state 's.bottomPane === "outline"' "the strip to open the outline"
centre_of "text=STRUCTURE" >/dev/null
tap "key=tool-outline"
wait_state 's.bottomPane === "none"' "the strip to close the outline"

# The preview's Live/Edit switch, in designer mode where the preview has its room.
xdotool key ctrl+e
wait_state 's.mode === "design"' "Control+E to switch to designer mode"
tap "key=preview-mode-edit"
wait_state 's.previewMode === "edit"' "Edit to put the preview in edit mode"
tap "key=preview-mode-live"
wait_state 's.previewMode === "live"' "Live to bring the running app back"

# Controls whose parts are not built say so.
for control_key in history git share; do
  case $control_key in
    history) notice="Version history — not built yet" ;;
    git) notice="Git — not built yet" ;;
    share) notice="Share — not built yet" ;;
  esac
  tap "key=topbar-$control_key"
  wait_state "s.notice === '$notice'" "the $control_key button to say it is not built"
  centre_of "text=$notice" >/dev/null
done
tap "key=topbar-export"
tap "text=Download ZIP"
centre_of "text=Download ZIP — not built yet" >/dev/null
xdotool key Escape

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
echo "Every pane within reach: welcome page, problem counts, find in files, terminal, outline, Live/Edit, not-built notices."
