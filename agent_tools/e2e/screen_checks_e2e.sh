#!/usr/bin/env bash
# The screen checks in the running studio: under its own Xvfb, the welcome example's main
# document is replaced by one with faint text, a spilling row, a label off screen and two
# labels that cover each other. Once it is open, the problems list holds those findings on
# their lines under origin screen (read through "studio.state"), and an outside agent, which
# finds the tool server through $HOME/.tovik_mcp/instances.json, reads the same findings with
# tovik_screen_check, the outline with tovik_screen (an id of which highlights its element, read
# by pixels), and where a shown text lives with tovik_locate. Then the same document as a website:
# the page in the panel's own headless browser is wider than its viewport, and that page overflow
# reaches the agent and the problems list.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" screen-checks
probe=${2:?usage: screen_checks_e2e.sh BUILD_DIR PNG_PROBE}
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
# The website preview's page runs in the test Chromium (no sandbox, as the checks run as root).
export CHROME_EXECUTABLE="$here/../../tools/chromium_for_tests"
# An app configuration, previewed first, and the same entry as a website.
jq '.configurations = [{"name": "phone", "target": "android", "kind": "app"},
                       {"name": "site", "target": "web", "kind": "website"}]' \
  "$e2e_project/project.json" > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
cat > "$e2e_document" <<'TOVIK'
Column crossAxisAlignment: start
  Container width: 200 height: 30 color: "#FFFFFFFF"
    Text "faint words"
      #style color:#FFDDDDDD fontSize:14
  SizedBox width: 100 height: 20
    Row
      SizedBox width: 300 height: 20
        ColoredBox color: "#FF336699"
  SizedBox width: 200 height: 30
    ClipRRect
      UnconstrainedBox
        Padding
          #padding only left:3000
          Text "gone label"
  Column spacing: -10
    Text "Save this"
    Text "Cancel that"
TOVIK

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"

echo "-- open main.tovik: the preview renders it and its checks run"
main_open='"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_click_file_row main.tovik "$main_open"

screen_problem() {
  e2e_state | jq -e --arg code "$1" --argjson line "$2" \
    'any(.problems[]; .origin == "screen" and .code == $code and .line == $line and (.file | endswith("tovik/main.tovik")))' \
    > /dev/null
}
e2e_wait_until 60 "the faint text's contrast finding on line 3" screen_problem contrast 3
e2e_wait_until 10 "the spilling row's overflow finding on line 6" screen_problem overflow 6
e2e_wait_until 10 "the hidden label's offscreen finding on line 14" screen_problem offscreen 14
e2e_wait_until 10 "the covering labels' overlap finding on line 16" screen_problem overlap 16

echo "-- the protocol client reads the same screen"
TOVIK_E2E_PROJECT="$e2e_project" TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" TOVIK_E2E_PNG_PROBE="$probe" \
  TOVIK_E2E_WORK="$e2e_work" node --test --test-concurrency=1 --test-force-exit "$here/screen_checks.test.mjs" ||
  e2e_fail "the protocol client's screen checks failed"

echo "-- the website's page overflow among the problems (the client switched the preview to the site)"
page_overflow() {
  e2e_state | jq -e 'any(.problems[]; .origin == "screen" and .code == "overflow" and
    (.message | startswith("The page is 80px wider than its 120px viewport")) and (.file | endswith("tovik/main.tovik")))' \
    > /dev/null
}
e2e_wait_until 30 "the page overflow among the problems" page_overflow

e2e_stop_studio INT
echo "screen checks studio e2e: passed"
