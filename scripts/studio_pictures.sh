#!/usr/bin/env bash
# Pictures of the studio for review by eye, at 1280x800 and at 1920x1080: the default panes, a
# tooltip shown, and quick open with a query. Each size runs under its own Xvfb on a copy of the
# welcome example; the pictures come from the debug control server.
#   scripts/studio_pictures.sh [BUILD_DIR] [OUT_DIR]   (OUT_DIR: BUILD_DIR/studio-pictures)
set -euo pipefail
build_dir=$(cd "${1:-build}" && pwd)
out=${2:-$build_dir/studio-pictures}
mkdir -p "$out"
out=$(cd "$out" && pwd)
here=$(cd "$(dirname "$0")" && pwd)

# pictures_at WIDTHxHEIGHT: one studio, its window filling the screen, three pictures.
pictures_at() (
  local size=$1
  source "$here/../app/tests/e2e/lib.sh"
  e2e_init "$build_dir" pictures
  e2e_start_xvfb "$size"
  export LANG=C.UTF-8 LANGUAGE=en
  unset LC_ALL LC_MESSAGES
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  e2e_start_studio
  fill_screen "$size"
  e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open"
  e2e_wait_until 60 "the preview to show the app" e2e_preview_shows "Pressed 0 times"
  settle
  picture "$size" panes
  tooltip_picture "$size"
  quick_open_picture "$size"
  e2e_stop_studio INT
)

# Xvfb has no window manager to maximise the window: it is sized to the screen directly.
window_size() { xdotool getwindowgeometry "$e2e_window" | grep -q "Geometry: $1\$"; }
fill_screen() {
  xdotool windowmove "$e2e_window" 0 0 windowsize "$e2e_window" "${1%x*}" "${1#*x}"
  e2e_wait_until 10 "the window to take the size $1" window_size "$1"
}

# The studio lays itself out for a width of 1280 and scales that to the window: pictures are
# taken at the window's own pixels, and the pointer moves in them.
ratio() { awk -v w="${1%x*}" 'BEGIN { print w / 1280 }'; }
scaled() { awk -v r="$(ratio "$1")" -v at="$2" 'BEGIN { split(at, p, " "); printf "%d %d", p[1] * r, p[2] * r }'; }
picture() { e2e_ask "/screenshot?pr=$(ratio "$1")" > "$out/studio-$1-$2.png" || e2e_fail "no picture of the window"; }

# Waits until no frame is asked for: pane animations and the preview's start are over.
idle() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0'; }
settle() { e2e_poll 10 idle || echo "(the studio did not settle; taking the picture anyway)"; }

# Hovers the mode bar's help button, at the bar's right end.
tooltip_picture() {
  local at
  at=$(e2e_hook studio.keys | jq -er 'map(select(.key == "mode bar")) | first | "\(.x + .w - 23 | round) \(.y + .h / 2 | round)"') ||
    e2e_fail "no mode bar on screen"
  # A tooltip shows once the pointer has rested on its anchor.
  xdotool mousemove --window "$e2e_window" $(scaled "$1" "$at")
  sleep 1.5
  picture "$1" tooltip
  xdotool mousemove --window "$e2e_window" 0 0
}

quick_open_picture() {
  e2e_key p control
  e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
  e2e_wait_until 10 "the quick-open field to take text" e2e_ask "/type?text=main"
  settle
  picture "$1" quick-open
  e2e_key escape
}

for size in 1280x800 1920x1080; do pictures_at "$size"; done
ls -1 "$out"/studio-*.png
