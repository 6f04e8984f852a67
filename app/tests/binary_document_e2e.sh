#!/usr/bin/env bash
# A document of the project that is not text, opened through quick open in the real studio under
# Xvfb: "File not opened" says why and takes the keyboard (Escape or Return closes it), the
# problems list says "… is not a text file." beside it, and the file is the same after a typed
# key and a quit.
# What the window shows is read through the debug control server's "studio.state" hook.
set -euo pipefail
build_dir=$(cd "${1:?usage: binary_document_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-binary-document-e2e.XXXXXX")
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
printf '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}\n' > "$project/.tovik/state.json"
# Not the entry document: the preview keeps showing the app, so only the editor can say it.
printf 'Column\0\x01\x02\xff\n' > "$project/tovik/broken.tovik"
before=$(sha256sum < "$project/tovik/broken.tovik")

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
access="$HOME/.tovik/debug-control.json"

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2 || true
  exit 1
}
state() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  # A loaded machine answers within seconds; only a studio that stopped answering takes a minute.
  curl -sf --max-time 60 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=studio.state"
}
# Waits up to 30 s until the state matches an extended regular expression.
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 300); do
    if grep -Eq -- "$pattern" <<< "$(state 2>/dev/null)"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}

"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!
for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
wait_for '"shell":true' "the studio shell to show"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
xdotool search --sync --pid "$studio_pid" --name "TOVIK" > /dev/null
sleep 1

xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 "broken"
sleep 0.5
xdotool key Return
wait_for '"dialog":"File not opened"' "the refusal to be said"
grep -q '"activeFile":"[^"]*/tovik/main\.tovik"' <<< "$(state)" || fail "the binary file took the editor"
# The dialog has the keyboard: Escape closes it and the code editor has the keyboard again.
wait_for '"focus":"code editor dialog"' "the dialog to take the keyboard"
xdotool key Escape
wait_for '"dialog":null' "Escape to close the dialog"
wait_for '"focus":"CodeEditor"' "the code editor to have the keyboard again"
# Return answers it too.
xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open again"
sleep 0.3
# The field may still hold the last query.
xdotool key ctrl+a BackSpace
xdotool type --delay 60 "broken"
sleep 0.5
xdotool key Return
wait_for '"focus":"code editor dialog"' "the refusal to be said again"
xdotool key Return
wait_for '"dialog":null' "Return to close the dialog"
wait_for '"file":"tovik/broken\.tovik","line":1,"severity":"error","message":"tovik/broken\.tovik is not a text file\."' \
  "the problems list to list the refusal"

# A typed key and a quit write nothing over it.
xdotool type --delay 60 "x"
sleep 1
kill -TERM "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGTERM"
[ "$(sha256sum < "$project/tovik/broken.tovik")" = "$before" ] || fail "the binary file was written"
echo "a binary document is refused, listed and left as it was"
