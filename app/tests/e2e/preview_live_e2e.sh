#!/usr/bin/env bash
# The preview is the running app: under Xvfb, on a copy of the welcome example, a real click on
# "Add one" raises the count the guest shows and the inspector's variable; Control+E and back
# lay the guest out again at the size of its new place; the toolbar names English on an English
# system and keeps it through edits. What the preview shows is read through the debug control
# server's "preview.state" hook, what the window shows through "studio.state".
set -euo pipefail
build_dir=$(cd "${1:?usage: preview_live_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/preview-e2e.XXXXXX")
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

# An English system.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"
"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!

access="$HOME/.tovik/debug-control.json"
hook() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=$1"
}
fail() {
  echo "FAILED: $*" >&2
  echo "--- last preview state: $(hook preview.state || true)" >&2
  echo "--- last studio state: $(hook studio.state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}
# Runs a JavaScript expression over the preview state `s`; prints its value.
preview() {
  hook preview.state | node -e '
    let text = ""; process.stdin.on("data", (d) => (text += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(text || "{}");
      const shown = (t) => (s.nodes || []).some((n) => n.text === t);
      const variable = (name, list) => ((list || s.variables || []).find((v) => v.name === name) || {}).value;
      const value = eval(process.argv[1]);
      if (value === undefined || value === false) process.exit(1);
      console.log(value);
    });' "$1"
}
# Waits up to 30 s until the expression holds.
wait_for() {
  local expression=$1 what=$2 deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if preview "$expression" >/dev/null 2>&1; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.2
  done
  fail "$what"
}
# The guest is laid out at the size of the place it is shown in, to the pixel.
relaid='s.guest && s.root && Math.abs(s.root.w - s.guest.w) <= 1 && Math.abs(s.root.h - s.guest.h) <= 1'

studio_state() { hook studio.state; }
for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
deadline=$((SECONDS + 30))
until studio_state 2>/dev/null | grep -q '"shell":true'; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the studio shell to show"
  sleep 0.2
done
window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
sleep 1
# The file tree row of tovik/main.tovik, wherever the files pane starts.
xdotool mousemove --window "$window" $(( $(studio_state | sed -n 's/.*"files":{"x":\([0-9]*\),.*/\1/p') + 50 )) 150 click 1
deadline=$((SECONDS + 30))
until studio_state 2>/dev/null | grep -Eq '"activeFile":"[^"]*/tovik/main\.tovik"'; do
  [ "$SECONDS" -lt "$deadline" ] || fail "main.tovik to open from the file tree"
  sleep 0.2
done

wait_for 'shown("Pressed 0 times")' "the welcome screen in the preview"
wait_for "$relaid" "the guest laid out at the preview's size"
preview 's.toolbarLocale === "EN" && s.locale === "en"' >/dev/null || fail "the toolbar did not name EN on an English system"

# The middle of the "Add one" button, in the window.
add_one() {
  preview '(() => {
    const b = s.nodes.find((n) => n.name === "ElevatedButton");
    return Math.round(s.guest.x + b.x + b.w / 2) + " " + Math.round(s.guest.y + b.y + b.h / 2);
  })()' || fail "no Add one button in the preview"
}
xdotool mousemove --window "$window" $(add_one) click 1
wait_for 'shown("Pressed 1 times")' "a click on Add one to raise the shown count"
xdotool mousemove --window "$window" $(add_one) click 1
wait_for 'shown("Pressed 2 times")' "a second click to raise the count again"

before=$(preview 's.guest.w + "x" + s.guest.h')
xdotool key ctrl+e
wait_for 's.guest && s.guest.w + "x" + s.guest.h !== "'"$before"'"' \
  "Control+E to move the preview to a place of another size"
wait_for "$relaid" "the guest laid out again at its place in designer mode"
preview 'shown("Pressed 2 times")' >/dev/null || fail "the mode switch restarted the app"
# The designer's inspector polls the guest: its variable follows the count.
wait_for 'variable("count", s.inspectorVariables) === 2' "the inspector's variable to show the count"
xdotool mousemove --window "$window" $(add_one) click 1
wait_for 'shown("Pressed 3 times") && variable("count", s.inspectorVariables) === 3' \
  "a click in the designer's preview to reach the app and its inspector"
xdotool key ctrl+e
wait_for 's.guest && s.guest.w + "x" + s.guest.h === "'"$before"'"' "Control+E to bring the preview back"
wait_for "$relaid" "the guest laid out again at its place in developer mode"

# Typing in the code editor renders again; the language stays.
xdotool key ctrl+p
sleep 0.5
xdotool type --delay 60 ":1"
sleep 0.3
xdotool key Return End
sleep 0.3
xdotool type --delay 40 " edited"
wait_for 'shown("Welcome to Tovik")' "the edited document to render"
sleep 1
preview 's.toolbarLocale === "EN" && s.locale === "en" && shown("Welcome to Tovik")' >/dev/null ||
  fail "an edit changed the preview's language"
grep -q 'The welcome screen.* edited' "$project/tovik/main.tovik" || sleep 1.5
grep -q 'The welcome screen.* edited' "$project/tovik/main.tovik" || fail "the typed text did not reach the document"

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
echo "The preview passed: a click reaches the app, Control+E re-lays it, the language follows the system."
