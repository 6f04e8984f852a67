#!/usr/bin/env bash
# The real studio under its own Xvfb, with a project and its preview open, loses its display: the
# X server ends under it. The studio ends by itself with status 1 and says the connection to the
# display was lost, not through the toolkit's exit() with every view still mounted.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" display-lost-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",
  "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
e2e_start_studio
e2e_wait_preview 60 'any(.nodes[]?; .text == "Welcome to Tovik")' "the welcome screen in the preview"
pid=$e2e_studio_pid display=$DISPLAY

kill -KILL "$e2e_xvfb_pid"
e2e_xvfb_pid=
# A studio that does not end by itself is ended; its status then fails the test.
e2e_poll 60 sh -c "! kill -0 $pid 2> /dev/null" || kill -KILL "$pid" 2>/dev/null || true
code=0
wait "$pid" || code=$?
e2e_studio_pid=
[ "$code" -eq 1 ] || e2e_fail "the studio ended with status $code when its display went, not 1"
grep -qF "tovik_studio: the connection to the X server of the display \"$display\" was lost" "$e2e_log" ||
  e2e_fail "the studio did not say that its display was lost"
echo "The studio ended by itself, saying so, when its X server went."
