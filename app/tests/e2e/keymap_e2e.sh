#!/usr/bin/env bash
# The studio's hot keys follow the key map stored in the preferences: with quick open moved to
# Alt+Q before start-up, Alt+Q opens it in the real studio and Control+P no longer does, while
# the command left alone (the mode switch) keeps its default Control+E.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" keymap-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
jq -n '{editorKeymap: ({search: "alt+q"} | tojson)}' > "$prefs"
e2e_start_studio
sleep 1

mode_now() { e2e_state | jq -r .mode; }
before=$(mode_now)

# The old key first, then the untouched mode switch: once the mode has changed, Control+P has
# been handled too, and it must not have opened quick open.
e2e_press ctrl+p ctrl+e
mode_changed() { test "$(mode_now)" != "$before"; }
e2e_wait_until 15 "Control+E to switch the mode" mode_changed
e2e_state_matches '"quickOpen":false' || e2e_fail "Control+P still opened quick open after it was moved to Alt+Q"

e2e_press alt+q
e2e_wait_state 15 '"quickOpen":true' "Alt+Q to open quick open"

jq -e '.editorKeymap == "{\"search\":\"alt+q\"}"' "$prefs" > /dev/null || e2e_fail "the stored key map changed: $(cat "$prefs")"
e2e_stop_studio INT
echo "The stored key map moved quick open to Alt+Q; Control+P no longer opens it and Control+E still switches the mode."
