#!/usr/bin/env bash
# The website preview in the real studio under Xvfb, on a copy of the fixture site: the preview
# source switched to the website configuration through the debug server's action serves the
# site on loopback; curl reaches a page only through a one-use address traded once for the
# run's cookie; the page in Chromium
# reports its elements and facts, and a pick in it, over the bridge or by "✛" and a tap in the web
# view puts the code editor on the picked element's file and line; the web view's picture is the
# page; a closed app window takes its profile with it; a compile failure shows as the page's
# warning and its headline; switching to the app configuration frees the port.
#   web_preview_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" web-preview-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
# A home page whose heading sits on line 4.
printf '%s\n' '// The home page of the copy.' 'Column' '  Text "Welcome"' '  Text "Home heading"' \
  > "$e2e_project/tovik/home.tovik"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"

# The app window's browser (Chromium as root needs --no-sandbox) and a desktop opener that
# notes what it was asked to open.
mkdir -p "$e2e_work/bin"
cat > "$e2e_work/bin/chromium-for-tests" <<'SCRIPT'
#!/bin/sh
exec /usr/bin/chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync "$@"
SCRIPT
cat > "$e2e_work/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >> "$e2e_work/opened"
SCRIPT
chmod +x "$e2e_work/bin/chromium-for-tests" "$e2e_work/bin/xdg-open"
export CHROME_EXECUTABLE="$e2e_work/bin/chromium-for-tests" PATH="$e2e_work/bin:$PATH"

web() { e2e_hook preview.state | jq -r ".web.$1 // empty"; }
# A one-use address of the preview's page, as "Open in browser" gets one.
one_use() { e2e_hook preview.ticket; }
action() { e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"; }

e2e_start_studio
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
url=$(web url)
port=$(web port)
case "$url" in "http://localhost:$port/") ;; *) e2e_fail "the preview serves at $url, not on localhost:$port" ;; esac

# Without the cookie nothing is served; a one-use address is traded once for it and leads to the
# page; the token itself is in no address.
[ "$(curl -s -o /dev/null -w '%{http_code}' "$url")" = 401 ] || e2e_fail "a request without the token was answered"
[ "$(curl -s -o /dev/null -w '%{http_code}' -H "Host: evil.example:$port" "$(one_use)")" = 403 ] ||
  e2e_fail "a forged Host was answered"
oneuse=$(one_use)
case "$oneuse" in "${url}?tovik_ticket="*) ;; *) e2e_fail "the one-use address is $oneuse" ;; esac
jar="$e2e_work/cookies"
[ "$(curl -s -o /dev/null -w '%{http_code}' -c "$jar" "$oneuse")" = 303 ] || e2e_fail "the ticket was not traded for a cookie"
[ "$(curl -s -o /dev/null -w '%{http_code}' "$oneuse")" = 401 ] || e2e_fail "a ticket was taken twice"
[ -n "$(awk -v name="tovik_preview_$port" '$6 == name { print $7 }' "$jar")" ] || e2e_fail "no preview cookie in the jar"
# The traded cookie belongs to the process that traded it: a later curl is another process.
[ "$(curl -s -b "$jar" -o /dev/null -w "%{http_code}" "${url}home")" = 401 ] || e2e_fail "the jar opened the preview for another process"
# in_with_ticket OUT URL: the status of URL for one process that first trades a ticket of its own.
in_with_ticket() {
  local own_jar="$e2e_work/jar.$BASHPID"
  rm -f "$own_jar"
  curl -s -L -c "$own_jar" -b "$own_jar" -o /dev/null "$(one_use)" -o "$1" -w '%{http_code}\n' "$2" | tail -1
}
page="$e2e_work/page.html"
[ "$(in_with_ticket "$page" "${url}home")" = 200 ] || e2e_fail "the page did not come with the cookie"
grep -q "/_bridge" "$page" || e2e_fail "the served page carries no bridge"

# The heading's source marker, as the page's pick sends it.
src=$(node -e '
  const html = require("fs").readFileSync(process.argv[1], "utf8");
  const at = html.indexOf("Home heading");
  const before = html.slice(0, at);
  const marker = before.lastIndexOf("data-tovik-src=\"");
  if (at < 0 || marker < 0) process.exit(1);
  const start = marker + "data-tovik-src=\"".length;
  console.log(before.slice(start, before.indexOf("\"", start)));' "$page") || e2e_fail "the heading has no source marker"

"$e2e_source/editor/e2e/run.sh"
# The page itself in Chromium: its elements reach the studio, its facts tell sources and errors,
# and a click in pick mode opens line 3 ("Welcome").
ticketed=$(one_use)
node "$e2e_source/editor/e2e/page_in_chromium.mjs" "$e2e_access" "${url}home?tovik_ticket=${ticketed##*tovik_ticket=}" ||
  e2e_fail "the page in Chromium failed"
# A page's pick straight over the bridge: the heading on line 4.
node "$e2e_source/editor/e2e/bridge_page.mjs" "$port" "$(one_use)" "$src" || e2e_fail "the bridge page failed"
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/home\.tovik".*"caret":\{"line":4,' \
  "the pick to open tovik/home.tovik at line 4"

# The test's own pages leave the bridge; the web view's page stays on it.
e2e_wait_preview 60 '.web.clients == 1' "only the web view's page on the bridge"

# The studio's own picture of its web view: the page, not one colour.
e2e_ask "/webpreview?pr=1" > "$e2e_work/web.png" || e2e_fail "no picture from /webpreview"
node "$e2e_source/editor/e2e/picture_of_a_page.mjs" "$e2e_work/web.png" || e2e_fail "/webpreview is not a picture of the page"

# "✛" and a tap on the heading in the web view put the editor on its line. The web view shows the
# start page (tovik/main.tovik: its heading, a Text, on line 2); the tap lands where the view
# shows that Text, scaled from the page's own width to the view's.
e2e_wait_preview 30 'any(.nodes[]?; .name == "Text")' "the web view's page to send its elements"
e2e_wait_until 15 "the web view on screen" e2e_has_keyed "web-epoch-$port"
at=$(jq -rn --argjson view "$(e2e_hook studio.keys | jq -c --arg key "web-epoch-$port" 'map(select(.key == $key)) | first')" \
  --argjson nodes "$(e2e_hook preview.state | jq -c '.nodes')" '
  ($view.w / $nodes[0].w) as $scale | ($nodes | map(select(.name == "Text")) | first) as $text |
  "\($view.x + ($text.x + $text.w / 2) * $scale | round) \($view.y + ($text.y + $text.h / 2) * $scale | round)"')
action preview:select
# The page takes the picker over its socket: a tap before that is a plain click, so it is tapped
# again until the pick lands.
tap_heading() {
  e2e_tap ${at% *} ${at#* }
  e2e_state_matches '"activeFile":"[^"]*/tovik/main\.tovik".*"caret":\{"line":2,'
}
e2e_wait_until 30 "the tap in the web view to open tovik/main.tovik at line 2" tap_heading
action preview:select

# "Открыть в браузере" hands the desktop's opener a page only the person can read, which leads on
# to a one-use address that trades once.
action preview:browser
e2e_wait_file 15 "$e2e_work/opened" '^file:///.*\.html$' "the page to reach xdg-open"
handed() {
  local page
  page=$(tail -1 "$e2e_work/opened")
  page=${page#file://}
  [ "$(stat -c %a "$page")" = 600 ] && [ "$(stat -c %a "${page%/*}")" = 700 ] ||
    e2e_fail "the handed page $page is open to others"
  grep -o "${url}?tovik_ticket=[0-9a-f]\{32\}" "$page" | head -1
}
opened=$(handed)
[ -n "$opened" ] || e2e_fail "the handed page leads to no one-use address"
[ "$(curl -s -o /dev/null -w '%{http_code}' "$opened")" = 303 ] || e2e_fail "the opener's address did not trade"
# An address that waited past the hand-off ticket's minute trades nothing.
action preview:browser
# Counted at each look: the opener may write after the action has answered.
second_page() { [ "$(wc -l < "$e2e_work/opened")" -ge 2 ]; }
e2e_wait_until 15 "a second page to reach xdg-open" second_page
late=$(handed)
sleep 61
[ "$(curl -s -o /dev/null -w '%{http_code}' "$late")" = 401 ] || e2e_fail "a ticket was still good after a minute"
# "Открыть в Chrome (отдельное окно)": an app window with a profile of its own, whose page joins
# the bridge; a second press keeps the one window.
# The bridge names no page, so the count is taken once it is the web view's page alone: a count
# read at any moment may still hold a reloaded page's old socket.
e2e_wait_preview 60 '.web.clients == 1' "only the web view's page on the bridge before the app window"
action preview:window
e2e_wait_preview 30 '.web.appWindowProfile != ""' "the app window to start"
profile=$(web appWindowProfile)
[ -d "$profile" ] || e2e_fail "the app window's profile $profile is missing"
e2e_wait_preview 60 '.web.clients >= 2' "the app window's page to join the bridge"
# The page came over the browser's own pipe: no ticket stood on any of its command lines, where
# any process could read it in /proc.
if grep -q tovik_ticket <<< "$(pgrep -af -- "--user-data-dir=$profile")"; then
  e2e_fail "the app window's command line holds a ticket: $(pgrep -af -- "--user-data-dir=$profile" | grep tovik_ticket)"
fi
action preview:window
sleep 1
[ "$(web appWindowProfile)" = "$profile" ] || e2e_fail "a second press started another window"
# Closing the app window (its browser ends as when the user closes it) removes its profile. The
# browser is the one process of the profile without a --type= of its own: its helpers are started
# after it, but can have lower numbers once the machine's process numbers wrap around.
window_pid=$(pgrep -af -- "--user-data-dir=$profile" | grep -v -- " --type=" | head -1 | cut -d' ' -f1)
[ -n "$window_pid" ] || e2e_fail "no browser runs the app window"
kill "$window_pid"
e2e_wait_until 30 "the closed app window's profile to go" test ! -e "$profile"
e2e_wait_preview 15 '.web.appWindowProfile == ""' "the closed app window to leave the preview"
action preview:window
e2e_wait_preview 30 '.web.appWindowProfile != ""' "a new app window to start"
profile=$(web appWindowProfile)

# A page that cannot be built answers the failure page and shows its warning.
cp "$e2e_project/data/strings/app_en.arb" "$e2e_work/app_en.arb"
printf '%s\n' '{broken' > "$e2e_project/data/strings/app_en.arb"
action preview:restart
failure_page() { [ "$(in_with_ticket /dev/null "$url")" = 500 ]; }
e2e_wait_until 30 "the failure page" failure_page
e2e_wait_preview 30 'any(.web.warnings[]?; .code == "web_render_failed")' "the page's warning in the preview"
e2e_wait_state 30 '"problems":\[[^]]*the page was not built' "the page's warning among the problems"
# The warning's headline shows above the page.
headline=$(e2e_hook preview.state | jq -r '.web.warnings[0].message')
e2e_wait_until 15 "the warning's headline above the page" e2e_found "text=$headline"

# The app configuration stops the server: its port is free, and the app window and its profile
# are gone.
action preview:source:phone
e2e_wait_preview 30 '.web == null' "website mode to end"
code=0
curl -s -o /dev/null --max-time 5 "$url" || code=$?
[ "$code" = 7 ] || e2e_fail "the preview port still answered after website mode ended (curl $code)"
e2e_wait_until 15 "the app window's profile to go" test ! -e "$profile"
no_web_warning() { ! e2e_state_matches 'the page was not built'; }
e2e_wait_until 15 "the page's warning to leave the problems" no_web_warning

# Quitting while the web view shows ends the studio cleanly: its views go before the window's
# plug-ins they draw through.
cp "$e2e_work/app_en.arb" "$e2e_project/data/strings/app_en.arb"
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start again"
port=$(web port)
e2e_wait_until 30 "the web view on screen again" e2e_has_keyed "web-epoch-$port"
e2e_stop_studio TERM
echo "web preview e2e: passed"
