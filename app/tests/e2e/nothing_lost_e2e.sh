#!/usr/bin/env bash
# Quitting, restarting and another program's writes never lose what the user typed. On a copy of
# the example, started from /tmp (not from the source folder), driven with real keys under Xvfb:
#  - the example lists no problems;
#  - a letter typed right before Control+C (SIGINT) is in the file after the exit;
#  - an editor scrolled before SIGTERM comes back scrolled after a restart;
#  - a file another program writes while its buffer is dirty brings up the question, and until it
#    is answered the other program's text stays on disk and the typed text is kept (in a recovery
#    file when the studio is quit meanwhile).
# What the window shows is read through the debug control server's "studio.state" hook.
set -euo pipefail
build_dir=$(cd "${1:?usage: nothing_lost_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/nothing-lost-e2e.XXXXXX")
studio_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill -KILL "$studio_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$project/.tovik" "$work/home" "$work/run"
chmod 700 "$work/run"
document="$project/tovik/main.tovik"
# Developer mode with the example's document open in a tab.
printf '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}\n' > "$project/.tovik/state.json"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
access="$HOME/.tovik/debug-control.json"
run=0

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work"/studio-*.log >&2 || true
  exit 1
}
state() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=studio.state"
}
# Waits up to 20 s until the state matches an extended regular expression.
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 200); do
    if state 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
start_studio() {
  run=$((run + 1))
  rm -f "$access"
  # Started from elsewhere than the source folder: the vocabulary comes from beside the program.
  (cd /tmp && exec "$studio" --open "$project") > "$work/studio-$run.log" 2>&1 &
  studio_pid=$!
  for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
  [ -s "$access" ] || fail "the debug control server did not start"
  wait_for '"shell":true' "the studio shell to show"
  wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
  window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
  sleep 1
}
stop_studio() {
  local signal=$1 code=0
  kill "-$signal" "$studio_pid"
  wait "$studio_pid" || code=$?
  studio_pid=
  [ "$code" -eq 0 ] || fail "the studio ended with $code after SIG$signal"
}
# The caret to the end of line 1 (a comment), through quick open.
caret_to_first_line_end() {
  xdotool key ctrl+p
  wait_for '"quickOpen":true' "Control+P to show quick open"
  sleep 0.3
  xdotool type --delay 60 ":1"
  sleep 0.3
  xdotool key Return
  wait_for '"quickOpen":false.*"caret":\{"line":1,' "\":1\" to put the caret on line 1"
  xdotool key End
}

# 1. The example analyses clean, and a letter typed right before SIGINT reaches the file.
start_studio
sleep 2
wait_for '"problems":\[\]' "the example to list no problems"
caret_to_first_line_end
xdotool type "Q"
# The key has reached the buffer, well within the autosave's second: Control+C at once.
wait_for '"dirty":true' "the typed letter to reach the buffer"
stop_studio INT
head -1 "$document" | grep -q 'Q$' || fail "the letter typed before SIGINT is not in the file: $(head -1 "$document")"

# 2. A scrolled editor is scrolled again after SIGTERM and a restart.
start_studio
wait_for '"problems":\[\]' "the example to list no problems after a restart"
xdotool mousemove --window "$window" 900 400
for _ in 1 2 3 4 5 6; do xdotool click 5; sleep 0.1; done
wait_for '"topLine":([3-9]|[1-9][0-9])' "the wheel to scroll the editor"
scrolled=$(state | sed 's/.*"topLine":\([0-9]*\).*/\1/')
stop_studio TERM
start_studio
wait_for "\"topLine\":$scrolled[,}]" "the editor to come back scrolled to line $scrolled"

# 3. Another program's change to a dirty buffer is asked about and never written over.
caret_to_first_line_end
xdotool type "W"
printf '// written by another program\n' > "$document"
wait_for '"dialog":"File changed externally"' "the question about the change on disk"
state | grep -q '"dirty":true' || fail "the typed text is no longer unsaved"
# Longer than the autosave delay: nothing writes while the question is open.
xdotool type "E"
sleep 2
[ "$(cat "$document")" = "// written by another program" ] || fail "the other program's text was written over"
stop_studio INT
[ "$(cat "$document")" = "// written by another program" ] || fail "the exit wrote over the other program's text"
grep -rqs 'QW' "$HOME/.tovik/recovery" || fail "the typed text was not kept in a recovery file"
echo "Nothing was lost: SIGINT, SIGTERM and a restart, and a change made by another program."
