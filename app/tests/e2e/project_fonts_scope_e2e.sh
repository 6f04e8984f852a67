#!/usr/bin/env bash
# A project's fonts stay the project's. Under Xvfb, on a copy of the welcome example with
# main.tovik open in the code editor, the studio's window is pictured once as the project ships
# and once after its data/fonts/fonts.json names a serif font for "monospace", "DejaVu Sans" and
# "Inter": the studio's own panes (the file tree, the code editor) draw the same either way.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" project-fonts-scope
e2e_start_xvfb 1280x800
e2e_copy_example
# Both runs start from the same project state: no tab open, the same folders expanded.
cp "$e2e_project/.tovik/state.json" "$e2e_work/state.json"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

shows_welcome() { e2e_preview_shows "Pressed 0 times"; }
# "x y w h" of the studio's panes between the chat and the preview.
studio_panes() {
  e2e_state | jq -r '.panes | "\(.files.x | round) 60 \((.preview.x - .files.x) | round) 700"'
}
# Pictures the window with main.tovik open in the code editor and the preview drawn.
picture() {
  cp "$e2e_work/state.json" "$e2e_project/.tovik/state.json"
  e2e_start_studio
  e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
  e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
  e2e_wait_until 60 "the welcome screen in the preview" shows_welcome
  e2e_screenshot "$1"
  box=$(studio_panes)
  e2e_stop_studio INT
}

echo "-- the studio's panes as the project ships"
picture "$e2e_work/plain.png"
plain_box=$box

echo "-- the same panes once the project's fonts name the studio's families"
mkdir -p "$e2e_project/data/fonts"
cp /usr/share/fonts/truetype/dejavu/DejaVuSerif-Bold.ttf "$e2e_project/data/fonts/odd.ttf"
printf '{"monospace": "data/fonts/odd.ttf", "DejaVu Sans": "data/fonts/odd.ttf", "Inter": "data/fonts/odd.ttf"}\n' \
  > "$e2e_project/data/fonts/fonts.json"
picture "$e2e_work/fonts.png"
[ "$box" = "$plain_box" ] || e2e_fail "the panes moved between the two runs: $plain_box, then $box"
differing=$(node "$(dirname "$0")/png_region_diff.js" "$e2e_work/plain.png" "$e2e_work/fonts.png" $box)
# A caret's blink is the only change allowed.
node -e 'process.exit(Number(process.argv[1]) < 0.003 ? 0 : 1)' "$differing" ||
  e2e_fail "the project's fonts changed the studio's own panes: $differing of their pixels differ"
echo "PASS"
