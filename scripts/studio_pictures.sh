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
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  e2e_start_studio
  e2e_ask /maximize > /dev/null || e2e_fail "the window did not maximise"
  e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open"
  e2e_wait_until 60 "the preview to show the app" e2e_preview_shows "Pressed 0 times"
  settle
  e2e_screenshot "$out/studio-$size-panes.png"
  tooltip_picture "$size"
  quick_open_picture "$size"
  e2e_stop_studio INT
)

# Waits until no frame is asked for: pane animations and the preview's start are over.
idle() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0'; }
settle() { e2e_poll 10 idle || echo "(the studio did not settle; taking the picture anyway)"; }

# Hovers the first keyed view of the preview's toolbar or the status bar that shows a tooltip.
tooltip_picture() {
  local at
  at=$(e2e_hook studio.keys | jq -r 'map(select(.key | test("tooltip|Tooltip|button|Button"))) | first
                                       | "\(.x + .w / 2 | round) \(.y + .h / 2 | round)"' 2>/dev/null) || at=
  if [ -z "$at" ] || [ "$at" = "null null" ]; then at="$(($(cut -dx -f1 <<< "$1") - 60)) 60"; fi
  # A tooltip shows once the pointer has rested on its anchor.
  e2e_ask "/hover?x=${at% *}&y=${at#* }&settle=1500" > /dev/null
  e2e_screenshot "$out/studio-$1-tooltip.png"
  e2e_ask "/hover?clear=1" > /dev/null
}

quick_open_picture() {
  e2e_key p control
  e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
  e2e_wait_until 10 "the quick-open field to take text" e2e_ask "/type?text=main"
  settle
  e2e_screenshot "$out/studio-$1-quick-open.png"
  e2e_key escape
}

for size in 1280x800 1920x1080; do pictures_at "$size"; done
ls -1 "$out"/studio-*.png
