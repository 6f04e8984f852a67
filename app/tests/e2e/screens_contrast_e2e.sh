#!/usr/bin/env bash
# Every screen of the real studio under Xvfb at 1280x800, in the dark and the light theme and in
# English and Russian, read by the "studio.contrast" hook: no text of the window falls below
# 4.5:1 against the pixels behind it (3:1 for large text and glyphs). The screens: home,
# projects, settings, help, brand kits with the add dialog, the kit editor, the studio with its
# chat (no agent installed) and its set-up dialog, the code editor, quick open and the command
# palette, the preview with the right panel's tabs, and the git window; disabled buttons are not
# held to a ratio. The light theme must reach each of them: a light surface is drawn. With
# E2E_SHOTS set to a folder, pictures of the screens go there. A theme and a language after the
# build folder (dark|light en|ru) read that pair alone, so the four can run side by side.
#   screens_contrast_e2e.sh BUILD_DIR [THEME LANGUAGE]
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" screens-contrast-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
here=$(cd "$(dirname "$0")" && pwd)
export CLAUDE_BIN="$e2e_work/no-such-agent"
unset LANGUAGE LC_ALL LC_MESSAGES
prefs="$HOME/.local/share/tovik/shared_preferences.json"
findings="$e2e_work/findings.txt"
: > "$findings"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
# A PNG of the window; the boundary it is taken from can be between pages for a moment.
picture_taken() {
  e2e_ask "/screenshot?pr=1" > "$e2e_work/screen.png" && [ "$(head -c 4 "$e2e_work/screen.png" | tail -c 3)" = PNG ]
}
# light_surface PNG: at least 20000 pixels of one light colour (relative luminance 0.75 or more).
light_surface() {
  python3 - "$1" "$here" <<'PY'
import sys
from collections import Counter
sys.path.insert(0, sys.argv[2])
from png_colour_count import pixels
def channel(c):
    c = c / 255
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
for colour, count in Counter(bytes(p) for p in pixels(sys.argv[1])).most_common(8):
    r, g, b = (channel(c) for c in colour[:3])
    if count >= 20000 and 0.2126 * r + 0.7152 * g + 0.0722 * b >= 0.75:
        sys.exit(0)
sys.exit(1)
PY
}
# light_behind TEXT: in the last picture the commonest pixel of the text's box is light (a pane
# that takes the light theme, not a dark one left in it).
light_behind() {
  local box
  box=$(e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -er 'select(.found) | "\(.x|floor) \(.y|floor) \(.w|floor) \(.h|floor)"') ||
    return 1
  python3 - "$e2e_work/screen.png" "$here" $box <<'PY'
import struct, sys
from collections import Counter
sys.path.insert(0, sys.argv[2])
from png_colour_count import pixels
x, y, w, h = (int(v) for v in sys.argv[3:7])
width = struct.unpack(">I", open(sys.argv[1], "rb").read()[16:20])[0]
colour = Counter(bytes(p) for i, p in enumerate(pixels(sys.argv[1]))
                 if x <= i % width < x + w and y <= i // width < y + h).most_common(1)[0][0]
def channel(c):
    c = c / 255
    return c / 12.92 if c <= 0.03928 else ((c + 0.055) / 1.055) ** 2.4
r, g, b = (channel(c) for c in colour[:3])
sys.exit(0 if 0.2126 * r + 0.7152 * g + 0.0722 * b >= 0.6 else 1)
PY
}
# check SCREEN: the window's texts against their ratios, and in the light theme a light page.
check() {
  local where="$theme/$lang/$1"
  e2e_poll 10 settled || true
  e2e_wait_until 20 "a steady picture of $where" e2e_steady_contrast "$e2e_work/contrast.json"
  jq -r --arg where "$where" '.low[] | "\($where): \"\(.text)\" \(.ratio):1, needs \(.needs):1 at \(.x|round),\(.y|round)"' \
    "$e2e_work/contrast.json" >> "$findings"
  e2e_wait_until 20 "a picture of $where" picture_taken
  if [ "$theme" = light ]; then
    light_surface "$e2e_work/screen.png" ||
      echo "$where: the light theme does not reach it (no light surface on screen)" >> "$findings"
  fi
  [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && cp "$e2e_work/screen.png" "$E2E_SHOTS/$theme-$lang-$1.png"; }
}
press_keyed() {
  e2e_wait_until 15 "$1 on screen" e2e_has_keyed "$1"
  e2e_click_keyed "$1"
}
start_product() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "$e2e_source" && exec "$e2e_studio" "$@") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
  e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
}

product_screens() {
  start_product
  wait_holds 30 '.route == "/home"' "the window to open on /home"
  wait_holds 10 ".themeMode == \"$theme\"" "the $theme theme"
  check home
  for pair in navProjects:/projects:projects navSettings:/settings:settings navHelp:/help:help; do
    IFS=: read -r key route name <<< "$pair"
    press_keyed "$key"
    wait_holds 15 ".route == \"$route\"" "$key to show $route"
    check "$name"
  done
  press_keyed help-article-2
  e2e_wait_until 10 "the article's text" e2e_has_keyed helpArticleBack
  check help-article
  e2e_press ctrl+k
  wait_holds 15 '.palette' "Control+K to open the palette"
  check command-palette
  e2e_press Escape
  wait_holds 10 '.palette | not' "Escape to close the palette"
  press_keyed navBrandKits
  wait_holds 15 '.route == "/brand-kits"' "the brand kits"
  check brand-kits
  press_keyed brandKitsAdd
  e2e_wait_until 10 "the add dialog's field" e2e_has_keyed brandKitsNewName
  check add-kit-dialog
  e2e_click_keyed brandKitsNewName
  e2e_wait_until 10 "the kit's name field to take text" e2e_ask "/type?text=Signal"
  e2e_click_keyed brandKitsAddConfirm
  wait_holds 20 '.route | startswith("/brand-kit/")' "the new kit to open in the kit editor"
  e2e_wait_until 15 "the kit editor's name field" e2e_has_keyed brandKitName
  check kit-editor
  e2e_stop_studio INT
}

studio_screens() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  (cd "$e2e_project" && git init -q -b main && git -c user.name=T -c user.email=t@example.com commit -q --allow-empty -m start)
  e2e_start_studio
  e2e_wait_until 30 "the code editor" state_holds '.code.width > 0'
  e2e_wait_until 15 "the chat's composer" e2e_has_keyed chat.composer
  check studio-code
  local banner="AI agent unavailable"
  [ "$lang" = ru ] && banner="AI-агент недоступен"
  if [ "$theme" = light ] && ! light_behind "$banner"; then
    echo "$theme/$lang/studio-code: the agent set-up banner stays dark in the light theme" >> "$findings"
  fi
  press_keyed chat.setup.link
  e2e_wait_until 10 "the agent set-up dialog" e2e_has_keyed agentSetup.useHttp
  check agent-setup-dialog
  e2e_click_keyed agentSetup.close
  gone() { ! e2e_has_keyed agentSetup.useHttp; }
  e2e_wait_until 10 "the set-up dialog to close" gone
  e2e_key p control
  e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
  check quick-open
  e2e_key escape
  e2e_wait_state 10 '"quickOpen":false' "Escape to close quick open"
  e2e_key e control
  e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
  e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "the preview to show the page"
  check studio-preview
  for tab in Layers Properties "Design system"; do
    local word=$tab
    [ "$lang" = ru ] && case $tab in Layers) word="Слои" ;; Properties) word="Свойства" ;; *) word="Дизайн-система" ;; esac
    e2e_wait_until 15 "the right panel's $word" e2e_found "text=$word"
    at=$(e2e_found "text=$word")
    e2e_click ${at% *} ${at#* }
    sleep 0.5
    check "right-panel-$(tr ' ' - <<< "${tab,,}")"
  done
  press_keyed topbar-git
  wait_holds 30 '.git.window == true' "the Git button to open the git window"
  check git-window
  e2e_stop_studio INT
}

themes=${2:-dark light}
languages=${3:-en ru}
for theme in $themes; do
  for lang in $languages; do
    mkdir -p "$(dirname "$prefs")"
    jq -n --arg mode "$theme" '{editorThemeMode: $mode}' > "$prefs"
    if [ "$lang" = ru ]; then export LANG=ru_RU.UTF-8; else export LANG=en_US.UTF-8; fi
    echo "-- $theme, $lang"
    product_screens
    studio_screens
  done
done

if [ -s "$findings" ]; then
  cat "$findings" >&2
  e2e_fail "$(wc -l < "$findings") texts or screens fall short"
fi
echo "Every screen read in $themes and $languages."
