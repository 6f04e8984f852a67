#!/usr/bin/env bash
# Drives the studio window under Xvfb with real key presses and clicks: it opens the example's
# main document from the file tree, jumps to line 3 through quick open, types a misspelt element
# name and sees the problems list it, corrects it and sees the row go, then switches the mode.
# What the window shows is read through the debug control server's "studio.state" hook.
set -euo pipefail
build_dir=$(cd "${1:?usage: studio_window_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/studio-e2e.XXXXXX")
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
# Developer mode with the folders open and no tab: the document is opened from the tree.
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"
document="$project/tovik/main.tovik"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
# From the source folder, where the element vocabulary of a build tree is found.
cd "$source_dir"
"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}

access="$HOME/.tovik/debug-control.json"
state() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=studio.state"
}
# Waits up to 15 s until the state matches an extended regular expression.
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 150); do
    if state 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
# The analyzer's finding on the unknown element, whatever its severity.
error_rows='"line":3,"severity":"[a-z]*","message":"[^"]*Contaner'

for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
wait_for '"shell":true' "the studio shell to show"
window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
sleep 1

# The file tree row of tovik/main.tovik, wherever the files pane starts.
tree_row_x=$(( $(state | sed -n 's/.*"files":{"x":\([0-9]*\),.*/\1/p') + 50 )) tree_row_y=150
xdotool mousemove --window "$window" "$tree_row_x" "$tree_row_y" click 1
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"

xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_for '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"

# Line 3 starts with "Container": the caret is before it. Misspell it.
xdotool key --delay 40 Delete Delete Delete Delete Delete Delete Delete Delete Delete
xdotool type --delay 40 "Contaner"
wait_for "$error_rows" "the problems to list the misspelt element"
grep -q '^Contaner key: page' "$document" 2>/dev/null || sleep 1.5
grep -q '^Contaner key: page' "$document" || fail "the misspelt text did not reach line 3 of the file"

xdotool key --delay 40 BackSpace BackSpace BackSpace
xdotool type --delay 40 "iner"
for _ in $(seq 150); do state | grep -Eq -- "$error_rows" || break; sleep 0.1; done
state | grep -Eq -- "$error_rows" && fail "correcting the element name left its problem row"

xdotool key ctrl+e
wait_for '"mode":"design"' "Control+E to switch to designer mode"
grep -q '"editorMode": *"design"' "$project/.tovik/state.json" || sleep 1
grep -q '"editorMode": *"design"' "$project/.tovik/state.json" || fail "the mode was not stored"
xdotool key ctrl+e
wait_for '"mode":"dev"' "Control+E to switch back to developer mode"

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
echo "The studio window passed: file tree, quick open line jump, problems, mode switch."
