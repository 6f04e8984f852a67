#!/usr/bin/env bash
# Pictures of the studio window at one window size (1280x800 or 1920x1080): the default panes
# with the example's document open, a tooltip shown, and quick open with a query. Each is
# compared with its reviewed picture in pictures/; TOVIK_UPDATE_PICTURES=1 writes them instead
# (look at every one before keeping it).
#   studio_pictures_e2e.sh <build dir> <WxH>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
size=${2:?usage: studio_pictures_e2e.sh <build dir> <WxH>}
e2e_begin "${1:-}" studio-pictures-e2e "$size" "$size"
e2e_copy_example
printf '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' \
  > "$project/.tovik/state.json"
pictures="$source_dir/app/tests/e2e/pictures"
failed=0

picture() {
  local name="$1-$size" taken="$work/$1-$size.png"
  # The caret blinks and the guest ticks: a second look settles what is still moving.
  sleep 1
  debug /screenshot "pixelRatio=1" > "$taken" || fail "no screenshot for $name"
  if [ -n "${TOVIK_UPDATE_PICTURES:-}" ]; then
    cp "$taken" "$pictures/$name.png"
    echo "wrote $pictures/$name.png"
  elif ! node "$source_dir/app/tests/e2e/png_compare.mjs" "$pictures/$name.png" "$taken"; then
    echo "FAILED: $name differs from its reviewed picture; it is kept in $build_dir/$name.png" >&2
    cp "$taken" "$build_dir/$name.png"
    failed=1
  fi
}

e2e_start --open "$project"
# The window fills the screen of the size asked for.
[ "$size" = 1280x800 ] || debug /maximize >/dev/null || fail "the window could not be maximized"
wait_until "xdotool getwindowgeometry '$window' | grep -q 'Geometry: $size'" "the window to be $size"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
wait_until "hook preview.state | grep -q 'Pressed 0 times'" "the welcome screen in the preview"
# The pointer out of the way of every hover.
xdotool mousemove --window "$window" 1 1
picture default-panes

# A tooltip: the pointer rests on the top bar's Git button.
wait_until "text_at Git" "the Git button to show"
xdotool mousemove --window "$window" $(text_at Git)
sleep 1.5
picture tooltip
xdotool mousemove --window "$window" 1 1

xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 "main"
wait_until "text_at 'main.tovik' && [ \"\$(hook ui.find text=main.tovik | grep -o '\"x\"' | wc -l)\" -ge 3 ]" "quick open to find main.tovik"
picture quick-open

e2e_quit INT
[ "$failed" -eq 0 ] || exit 1
echo "The studio's pictures at $size match the reviewed ones."
