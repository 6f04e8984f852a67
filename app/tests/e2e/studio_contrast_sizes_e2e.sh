#!/usr/bin/env bash
# The studio reads 4.5:1 or more (3:1 for large text and glyphs) at 1024x768, where the window
# draws its layout smaller, and at 1280x800, in the dark and the light theme, in English and
# Russian: the studio's own contrast check ("studio.contrast") lists no text of the code mode with
# its top bar, the code's hover card, the design mode, the export dialog, the git window and each
# step of the tour. A size, a theme and a language after the build folder read that one alone.
#   studio_contrast_sizes_e2e.sh BUILD_DIR [SIZES [THEMES [LANGUAGES]]]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" studio-contrast-sizes
e2e_start_dbus
export CLAUDE_BIN="$e2e_work/no-such-agent" DEEPSEEK_BASE_URL="http://127.0.0.1:9"
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_SHELL_DIR
prefs="$HOME/.local/share/tovik/shared_preferences.json"
findings="$e2e_work/findings.txt"
: > "$findings"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
# check SCREEN [LEFT TOP RIGHT BOTTOM]: every low text of the window (inside the box when one is
# given), noted with where it was seen.
check() {
  local where="$size/$theme/$lang/$1" box="[${2:--1e9},${3:--1e9},${4:-1e9},${5:-1e9}]"
  e2e_poll 10 settled || true
  e2e_wait_until 30 "a steady reading of $where" e2e_steady_contrast "$e2e_work/contrast.json"
  jq -r --arg where "$where" --argjson box "$box" '.low[]
    | select(.x >= $box[0] and .y >= $box[1] and .x + .w <= $box[2] and .y + .h <= $box[3])
    | "\($where): \"\(.text)\" \(.ratio):1, needs \(.needs):1 at \(.x|round),\(.y|round)"' \
    "$e2e_work/contrast.json" >> "$findings"
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/${where//\//-}.png"; }
}
shows() { e2e_found "text=$1" > /dev/null; }
shows_none() { ! shows "$1"; }
# Taps in the window's own units: a window narrower than the studio's layout draws it scaled.
# tap_at WHAT COMMAND...: a tap where COMMAND answers "x y", once it does.
tap_at() {
  local what=$1 at
  shift
  e2e_wait_until 30 "$what on screen" "$@"
  at=$("$@")
  e2e_tap ${at% *} ${at#* }
}
tap_keyed() { tap_at "$1" e2e_keyed "$1"; }
tap_text() { tap_at "\"$1\"" e2e_found "text=$1"; }
hover_card_shows() { e2e_hook ui.texts | jq -e 'any(.texts[]; .text == "Container")' > /dev/null; }
# hover_over_container: the code's hover card over main.tovik's first "Container" (its third
# line), found by moving down the code editor's first lines until it shows.
hover_over_container() {
  local x y
  x=$(e2e_state | jq '.code.x + 40 | round')
  for y in $(seq 80 6 300); do
    e2e_ask "/hover?x=$x&y=$y" > /dev/null || true
    e2e_poll 1 hover_card_shows && return 0
  done
  e2e_fail "no hover card over Container at $size"
}

studio_screens() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  (cd "$e2e_project" && git init -q -b main && git -c user.name=T -c user.email=t@example.com commit -q --allow-empty -m start)
  e2e_start_studio
  xdotool windowsize "$e2e_window" "${size%x*}" "${size#*x}"
  e2e_wait_until 30 "the code editor" e2e_state_matches '"code":\{"x":'
  e2e_wait_until 15 "the chat's composer" e2e_has_keyed chat.composer
  check studio-code
  hover_over_container
  check hover-card
  e2e_ask "/hover?x=5&y=5" > /dev/null
  e2e_wait_until 10 "the hover card to close" eval '! hover_card_shows'
  tap_keyed topbar-export
  e2e_wait_until 15 "the export dialog" shows "Figma"
  check export-dialog
  e2e_key escape
  e2e_wait_until 10 "the export dialog to close" shows_none "Figma"
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "the preview to show the page"
  check studio-design
  tap_keyed topbar-git
  e2e_wait_until 30 "the Git button to open the git window" state_holds '.git.window'
  check git-window
  e2e_key escape
  e2e_wait_until 15 "Escape to close the git window" state_holds '.git.window | not'
  tap_keyed modeTour
  local step label next=Next done=Done eyebrow=STEP card
  [ "$lang" = ru ] && next=Далее && done=Готово && eyebrow=ШАГ
  for step in 1 2 3 4; do
    label=$next
    [ "$step" = 4 ] && label=$done
    e2e_wait_until 30 "tour step $step" shows "$label"
    # The card's own texts, from its eyebrow to its buttons (300 wide, 16 of padding); the studio
    # behind the tour's scrim is dimmed on purpose.
    card=$(e2e_hook ui.texts | jq -r --arg eyebrow "$eyebrow $step " --arg button "$label" '
      (first(.texts[] | select(.text | startswith($eyebrow)))) as $top
      | (first(.texts[] | select(.text == $button))) as $at
      | "\($top.x - 16) \($top.y - 16) \($top.x + 284) \($at.y + 40)"')
    check "tour-step-$step" $card
    tap_text "$label"
  done
  e2e_wait_until 30 "the tour to end" shows_none "$done"
  e2e_stop_studio INT
}

for size in ${2:-1024x768 1280x800}; do
  e2e_start_xvfb "$size"
  for theme in ${3:-dark light}; do
    for lang in ${4:-en ru}; do
      mkdir -p "$(dirname "$prefs")"
      jq -n --arg mode "$theme" '{editorThemeMode: $mode}' > "$prefs"
      if [ "$lang" = ru ]; then export LANG=ru_RU.UTF-8; else export LANG=en_US.UTF-8; fi
      echo "-- $size, $theme, $lang"
      studio_screens
    done
  done
  e2e_stop_pid "$e2e_xvfb_pid"
  e2e_xvfb_pid=
done

if [ -s "$findings" ]; then
  cat "$findings" >&2
  e2e_fail "$(wc -l < "$findings") texts read below their ratio"
fi
echo "The studio, its hover card, export dialog, git window and tour read 4.5:1 at every size, theme and language."
