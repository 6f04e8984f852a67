#!/usr/bin/env bash
# "Open in browser" as another account on the machine would watch it: a process of nobody reads
# every command line in /proc while the studio hands the preview to the desktop's opener and the
# real Chromium it starts, and trades at once whatever ticket it finds there, and reads whatever
# file they name. It finds no ticket and can read nothing, and the person's browser still gets
# the page: it joins the preview's bridge. A browser that starts 15 s late gets it as well.
#   web_preview_open_browser_e2e.sh BUILD_DIR
set -euo pipefail
# Another account meets the studio in the machine's shared /tmp, so the test works there whatever
# TMPDIR names (a private one would keep the stranger out before the studio is tried).
export TMPDIR=/tmp
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" web-preview-open-browser-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"

# The desktop's opener notes what it was given and opens it in Chromium, as xdg-open would.
mkdir -p "$e2e_work/bin"
cat > "$e2e_work/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >> "$e2e_work/opened"
/usr/bin/chromium --headless=new --no-sandbox --disable-gpu --disable-background-networking \
  --disable-component-update --disable-sync --no-first-run --user-data-dir="$e2e_work/browser" "\$1" \
  > "$e2e_work/browser.log" 2>&1 &
echo \$! > "$e2e_work/browser.pid"
SCRIPT
# The studio's own views get no browser, so the only page that can join the bridge is the one
# the opener's browser shows.
printf '#!/bin/sh\nexit 1\n' > "$e2e_work/bin/no-browser"
chmod +x "$e2e_work/bin/xdg-open" "$e2e_work/bin/no-browser"
for name in chromium chromium-browser google-chrome google-chrome-stable microsoft-edge; do
  ln -s no-browser "$e2e_work/bin/$name"
done
export PATH="$e2e_work/bin:$PATH" CHROME_EXECUTABLE="$e2e_work/bin/no-browser"

watcher_pid=
stop_browser() {
  [ -z "$watcher_pid" ] || e2e_stop_pid "$watcher_pid"
  [ ! -s "$e2e_work/browser.pid" ] || e2e_stop_pid "$(cat "$e2e_work/browser.pid")"
}
trap 'stop_browser; e2e_cleanup' EXIT

web() { e2e_hook preview.state | jq -r ".web.$1 // empty"; }
action() { e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"; }

e2e_start_studio
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
port=$(web port)

# The stranger: every command line, again and again; a ticket is traded at once, a named file read.
cat > "$e2e_work/watch.sh" <<'SCRIPT'
#!/bin/bash
# Only this preview's tickets and the files this run's opener and browser name: other tests on
# the machine have tickets and pages of their own.
port=$1 work=$2
while :; do
  for line in /proc/[0-9]*/cmdline; do
    text=$( { tr '\0' ' ' < "$line"; } 2> /dev/null) || continue
    for ticket in $(grep -o "localhost:$port/[^ ]*tovik_ticket=[0-9a-f]\{32\}" <<< "$text" | grep -o 'tovik_ticket=.*'); do
      echo "saw $ticket"
      echo "traded $(curl -s -o /dev/null -w '%{http_code}' "http://localhost:$port/?$ticket")"
    done
    [[ "$text" == *"$work"* ]] || continue
    for file in $(grep -o 'file://[^ ]*' <<< "$text"); do
      path=${file#file://}
      if content=$(cat "$path" 2> /dev/null); then echo "read $path: $content"; else echo "could not read $path"; fi
    done
  done
done
SCRIPT
chmod 755 "$e2e_work/watch.sh"
chmod 711 "$e2e_work"
setpriv --reuid=65534 --regid=65534 --clear-groups "$e2e_work/watch.sh" "$port" "$e2e_work" > "$e2e_work/watched" 2>&1 &
watcher_pid=$!

action preview:browser
e2e_wait_until 15 "the opener to be started" test -s "$e2e_work/opened"
e2e_wait_until 60 "the stranger to look at the opened browser's command line" \
  grep -q '^saw\|^read\|^could not read' "$e2e_work/watched"
e2e_wait_preview 90 ".web.clients > 0" "the person's browser to get the page and join the bridge"
e2e_stop_pid "$watcher_pid"
watcher_pid=

opened=$(head -1 "$e2e_work/opened")
echo "the opener got: $opened"
echo "the stranger: $(sort -u "$e2e_work/watched" | head -c 600)"
! grep -q 'tovik_ticket' "$e2e_work/opened" || e2e_fail "the opener's command line held the ticket"
! grep -q '^saw\|^traded\|^read' "$e2e_work/watched" || e2e_fail "the stranger got something: $(head -c 400 "$e2e_work/watched")"
grep -q '^could not read' "$e2e_work/watched" || e2e_fail "the stranger never saw the browser's command line"

echo "-- a browser that starts 15 s after the opener was asked still finds the page and gets in"
stop_browser
e2e_wait_preview 60 ".web.clients == 0" "the first browser to leave the bridge"
rm -rf "$e2e_work/browser"
cat > "$e2e_work/bin/xdg-open" <<SCRIPT
#!/bin/sh
echo "\$1" >> "$e2e_work/opened-late"
( sleep 15
  exec /usr/bin/chromium --headless=new --no-sandbox --disable-gpu --disable-background-networking \
    --disable-component-update --disable-sync --no-first-run --user-data-dir="$e2e_work/browser" "\$1" \
    > "$e2e_work/browser.log" 2>&1 ) &
echo \$! > "$e2e_work/browser.pid"
SCRIPT
action preview:browser
e2e_wait_until 15 "the late opener to be started" test -s "$e2e_work/opened-late"
e2e_wait_preview 120 ".web.clients > 0" "the late browser to get the page and join the bridge"

e2e_stop_studio TERM
echo "web preview open in browser e2e: passed"
