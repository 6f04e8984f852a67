#!/usr/bin/env bash
# The studio window as a new user meets it at 1280x800, under its own Xvfb, on a copy of the
# welcome example in a fresh HOME: the window manager's title names the project (UTF-8), the
# studio has the whole window and its code editor shows at least 80 columns, a divider dragged
# to a new place is there again after a restart, and Home then the rail's Studio link lead back
# to the studio. What the window shows is read through the debug control server's "studio.state".
set -euo pipefail
build_dir=$(cd "${1:?usage: window_look_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/window-look-e2e.XXXXXX")
studio_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

mkdir -p "$work/home/projects" "$work/run"
chmod 700 "$work/run"
# A folder name outside ASCII: the title must reach the window manager as UTF-8.
project="$work/home/projects/welcome-ö"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$project/.tovik"
printf '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}\n' \
  > "$project/.tovik/state.json"

unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"
access="$HOME/.tovik/debug-control.json"

hook() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=$1"
}
fail() {
  echo "FAILED: $*" >&2
  echo "--- last studio state: $(hook studio.state || true)" >&2
  echo "--- state.json: $(cat "$project/.tovik/state.json" 2>/dev/null || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}
# Runs a JavaScript expression over the studio state `s`; prints its value.
studio() {
  hook studio.state | node -e '
    let text = ""; process.stdin.on("data", (d) => (text += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(text || "{}");
      const value = eval(process.argv[1]);
      if (value === undefined || value === false || value === null) process.exit(1);
      console.log(value);
    });' "$1"
}
wait_for() {
  local expression=$1 what=$2 deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if studio "$expression" >/dev/null 2>&1; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.2
  done
  fail "$what"
}
start_studio() {
  rm -f "$access"
  "$studio" --open "$project" >> "$work/studio.log" 2>&1 &
  studio_pid=$!
  for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
  [ -s "$access" ] || fail "the debug control server did not start"
  wait_for 's.shell === true && s.code && s.code.width > 0' "the studio shell with its code editor"
  window=$(xdotool search --sync --pid "$studio_pid" --name "TOVIK" | head -1)
  sleep 1
}
stop_studio() {
  kill -INT "$studio_pid"
  local code=0
  wait "$studio_pid" || code=$?
  studio_pid=
  [ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
}

start_studio

# 1. The title the window manager shows, as UTF-8, with the home folder as "~".
# xprop writes the bytes past ASCII in octal: \303\266 is "ö" in UTF-8.
title=$(xprop -id "$window" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "TOVIK: ~/projects/welcome-\303\266"' ] || fail "the window title is $title"

# 2. The studio has the whole window, and the code editor room for 80 columns.
studio 's.panes.chat.x === 0' >/dev/null || fail "the chat pane does not start at the window's edge"
studio 's.code.columns >= 80' >/dev/null || fail "the code editor shows $(studio 's.code.columns') columns"
studio 'Math.abs(s.code.x - s.panes.inspector.x) <= 1' >/dev/null || fail "the code editor is not where its pane is"

# 3. The divider between the chat and the code, dragged 80 pixels to the right.
chat_width=$(studio 's.panes.chat.width')
divider_x=$((chat_width + 4))
xdotool mousemove --window "$window" "$divider_x" 400 mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --window "$window" $((divider_x + step * 20)) 400
  sleep 0.1
done
xdotool mouseup 1
dragged=$((chat_width + 80))
wait_for "Math.abs(s.panes.chat.width - $dragged) <= 2" "the chat pane to follow the divider to $dragged"
dragged=$(studio 's.panes.chat.width')
deadline=$((SECONDS + 10))
until grep -q '"paneSizes"' "$project/.tovik/state.json"; do
  [ "$SECONDS" -lt "$deadline" ] || fail "the divider's place was not saved with the project"
  sleep 0.2
done
stop_studio
start_studio
studio "s.panes.chat.width === $dragged" >/dev/null ||
  fail "after a restart the chat pane is $(studio 's.panes.chat.width') wide, not $dragged"
[ "$(xprop -id "$window" _NET_WM_NAME)" = "$title" ] || fail "the title changed across a restart"

# 4. Home (the top bar's back button) shows the product's rail; its Studio link comes back.
xdotool mousemove --window "$window" 24 28 click 1
wait_for 's.shell === undefined' "the back button to leave the studio"
xdotool mousemove --window "$window" 50 64 click 1
wait_for 's.shell === true && s.panes.chat.x === 0' "the rail's Studio link to bring the studio back"
studio "s.panes.chat.width === $dragged" >/dev/null || fail "coming back moved the divider"

stop_studio
echo "The window passed: its title, 80 columns of code, a divider kept across a restart, Home and back."
