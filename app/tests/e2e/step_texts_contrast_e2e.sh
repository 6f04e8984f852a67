#!/usr/bin/env bash
# Texts that only show after a step, in the real studio under Xvfb, in the light and the dark
# theme, in English and Russian: the chat's notice after Send with no agent installed, the
# banner's "How to set up →", the selected tab of the bottom strip and the edit board's artboard
# caption (its canvas is light in both themes). Each is measured in a picture of the window
# (darkest against lightest pixel of its box) at 4.5:1 or more, and the "studio.contrast" hook
# lists no text of those screens.
#   step_texts_contrast_e2e.sh BUILD_DIR [LANGUAGES]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" step-texts-contrast-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
here=$(cd "$(dirname "$0")" && pwd)
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
prefs="$HOME/.local/share/tovik/shared_preferences.json"
findings="$e2e_work/findings.txt"
: > "$findings"

settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
# box QUERY: "x y w h" of a text on screen ("ui.find" with text=... or key=...).
box() {
  local field=${1%%=*} value=${1#*=}
  e2e_ask "/hook?name=ui.find&$field=$(e2e_url_encode "$value")" |
    jq -er 'select(.found) | "\(.x|floor) \(.y|floor) \(.w|ceil) \(.h|ceil)"'
}
keyed_box() {
  e2e_hook studio.keys | jq -er --arg key "$1" \
    'map(select(.key == $key and .w > 0 and .h > 0)) | first | "\(.x|floor) \(.y|floor) \(.w|ceil) \(.h|ceil)"'
}
# measure NAME X Y W H: the ratio of the box in a fresh picture, and what the hook finds there.
measure() {
  local name=$1 ratio low
  shift
  e2e_poll 10 settled || true
  e2e_screenshot "$e2e_work/screen.png"
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && cp "$e2e_work/screen.png" "$E2E_SHOTS/$theme-$lang-$name.png"; }
  ratio=$(python3 "$here/png_region_contrast.py" "$e2e_work/screen.png" "$@")
  echo "$theme/$lang/$name: $ratio:1 at $*"
  python3 -c "import sys; sys.exit(0 if float(sys.argv[1]) >= 4.5 else 1)" "$ratio" ||
    echo "$theme/$lang/$name: $ratio:1 in the picture, needs 4.5:1" >> "$findings"
  low=$(e2e_hook studio.contrast | jq -r '.low[]? | "\"\(.text)\" \(.ratio):1 needs \(.needs):1"')
  [ -z "$low" ] || sed "s|^|$theme/$lang/$name: studio.contrast: |" <<< "$low" >> "$findings"
}

languages=${2:-en ru}
for theme in light dark; do
for lang in $languages; do
  mkdir -p "$(dirname "$prefs")"
  jq -n --arg mode "$theme" '{editorThemeMode: $mode}' > "$prefs"
  if [ "$lang" = ru ]; then export LANG=ru_RU.UTF-8; else export LANG=en_US.UTF-8; fi
  setup="How to set up →" problems="Problems"
  [ "$lang" = ru ] && setup="Как настроить →" problems="Проблемы"
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  e2e_start_studio
  e2e_wait_until 30 "the studio in the $theme theme" e2e_state_matches "\"themeMode\":\"$theme\""
  e2e_wait_until 15 "the chat's set-up link" box "text=$setup"
  measure setup-link $(box "text=$setup")

  e2e_click_keyed chat.composer
  e2e_type "Hello"
  e2e_press Return
  e2e_wait_until 20 "the chat's notice that no agent took the message" e2e_has_keyed chat.setup.notice
  read -r x y w h < <(keyed_box chat.setup.notice)
  # The notice's text, above its button.
  at=$(e2e_keyed chat.setup.held)
  measure no-agent-notice "$x" "$y" "$w" $(( ${at#* } - y - 16 ))

  e2e_click_keyed tool-problems
  e2e_wait_state 15 '"bottomPane":"problems"' "the strip's $problems tab to open its pane"
  # Inside the tab's rounded fill, so that the page at its corners is not the light end.
  read -r x y w h < <(keyed_box tool-problems)
  measure strip-tab $((x + 4)) $((y + 3)) $((w - 8)) $((h - 6))

  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_until 30 "the preview's Edit switch" e2e_has_keyed preview-mode-edit
  e2e_click_keyed preview-mode-edit
  e2e_wait_until 30 "the edit board's artboard caption" e2e_has_keyed artboard-caption
  measure artboard-caption $(keyed_box artboard-caption)
  e2e_stop_studio INT
done
done

if [ -s "$findings" ]; then
  cat "$findings" >&2
  e2e_fail "$(wc -l < "$findings") texts fall short"
fi
echo "The texts read in both themes in $languages."
