#!/usr/bin/env bash
# A pick in the preview moves the code editor's caret without scrolling away the start of its
# line, in the real studio under Xvfb at 1280x800: the code is scrolled sideways (a sideways wheel)
# to read a long line, then an element picked in the preview (its select tool, then a click
# on the element) puts the caret on its line and brings the text back to the lines' start, since
# the caret shows there. Then the same pick in Design mode, whose narrow Code tab scrolls to the
# caret, and the "Code" mode: its wide editor shows the lines from their start, since the caret
# shows there too.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-pick-scroll-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
studio() { e2e_state | jq -er "$1"; }
holds() { studio "$1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }

e2e_start_studio
e2e_wait_until 60 "the code editor on main.tovik" holds '.code.width > 0 and (.activeFile | endswith("tovik/main.tovik"))'
e2e_wait_until 60 "the preview's guest" e2e_has_keyed preview-guest

echo "-- the code scrolled sideways, as a sideways wheel does"
read -r code_x code_y < <(e2e_state | jq -r '"\(.code.x + .code.width / 2 | round) 400"')
for _ in $(seq 20); do
  e2e_ask "/scroll?x=$code_x&y=$code_y&dx=40&dy=0" > /dev/null || e2e_fail "the sideways scroll was refused"
  holds '.code.scrollLeft > 300' && break
done
e2e_wait_until 10 "the code to scroll sideways (at $(studio '.code.scrollLeft'))" holds '.code.scrollLeft > 300'
holds '.caret.line == 1' || e2e_fail "the caret moved before the pick: $(studio '.caret')"
shot pick-before

echo "-- a pick in the preview"
if e2e_has_keyed previewToolbarMore; then
  e2e_click_keyed previewToolbarMore
  e2e_wait_until 10 "the preview's menu" e2e_has_keyed previewMore-select
  e2e_click_keyed previewMore-select
else
  e2e_click_keyed previewAction-select
fi
# pick_at SHARE: a click on the guest at that fifth of its height, until the caret moves.
pick_at() {
  local gx gy gw gh
  read -r gx gy gw gh < <(e2e_hook studio.keys |
    jq -r 'map(select(.key == "preview-guest" and .w > 0)) | first | "\(.x | round) \(.y | round) \(.w | round) \(.h | round)"')
  for _ in 1 2 3; do
    e2e_click $((gx + gw / 2)) $((gy + gh * $1 / 5))
    e2e_poll 10 holds '.caret.line > 1' && break
  done
  e2e_wait_until 10 "the pick to put the caret on the element's line" holds '.caret.line > 1 and .caret.column > 5'
}
# The header card, near the guest's top.
pick_at 1
shot pick-after
holds '.code.scrollLeft == 0' ||
  e2e_fail "the pick of line $(studio '.caret.line'), column $(studio '.caret.column') left the code scrolled $(studio '.code.scrollLeft') px sideways"
e2e_stop_studio

echo "-- a pick in Design mode, then the \"Code\" mode"
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "design"}'
e2e_start_studio
e2e_wait_until 60 "the preview's guest" e2e_has_keyed preview-guest
e2e_click_keyed previewAction-select
# The text beside the counter, whose line starts past the narrow tab's width.
read -r tx ty < <(e2e_hook preview.state | jq -r '(.guest) as $g | .nodes[] | select(.text // "" | startswith("Each button"))
  | "\($g.x + .x + .w / 2 | round) \($g.y + .y + .h / 2 | round)"')
for _ in 1 2 3; do
  e2e_click "$tx" "$ty"
  e2e_poll 10 holds '.caret.line > 1' && break
done
e2e_wait_until 10 "the narrow Code tab scrolled to the caret" holds '.code.width < 400 and .code.scrollLeft > 0'
e2e_click_keyed modeDeveloper
e2e_wait_until 20 "the wide code editor" holds '.mode == "dev" and .code.width > 600'
e2e_wait_until 10 "the lines shown from their start (at $(studio '.code.scrollLeft') px)" holds '.code.scrollLeft == 0'
e2e_stop_studio
echo "The pick put the caret on its element's line and the code back at the lines' start, from either mode."
