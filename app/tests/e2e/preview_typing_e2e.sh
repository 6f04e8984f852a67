#!/usr/bin/env bash
# Keys typed in the studio window reach the previewed app: under Xvfb, on a copy of the welcome
# example whose document holds a text field, real key presses of the X server type letters,
# digits and punctuation into the app's field once each; Control with a digit or punctuation goes
# to the app as a chord and types nothing, and Control+A there selects the field's text, so the
# next digit replaces it. What the app holds is read through the "preview.state" hook.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-typing
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",
  "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
cat > "$e2e_document" <<'DOC'
State @typed: ""
  Column
    TextField key: field value: $typed
    Text key: echo {"[" + typed + "]"}
DOC

typed() { e2e_hook preview.state | jq -r '.variables[] | select(.name == "typed") | .value'; }
typed_is() { [ "$(typed)" = "$1" ]; }
wait_typed() { e2e_wait_until 20 "$2" typed_is "$1"; }

e2e_start_studio
e2e_wait_preview 60 'any(.nodes[]?; .text == "[]")' "the app with its empty field in the preview"
field=$(e2e_hook preview.state | jq -r '(.nodes[] | select(.name == "TextField")) as $f
  | "\(.guest.x + $f.x + $f.w / 2 | round) \(.guest.y + $f.y + $f.h / 2 | round)"')
xdotool mousemove --window "$e2e_window" $field click 1
sleep 0.5

xdotool key --delay 60 a b 1 comma period 2
wait_typed "ab1,.2" "letters, digits and punctuation to be typed into the app once each"
e2e_wait_preview 20 'any(.nodes[]?; .text == "[ab1,.2]")' "the app to show what was typed"

# The 3 typed after the chords shows they have all been taken, in order.
xdotool key --delay 60 ctrl+1 ctrl+comma ctrl+period 3
ends_in_3() { [[ "$(typed)" == *3 ]]; }
e2e_wait_until 20 "the 3 typed after the chords" ends_in_3
typed_is "ab1,.23" || e2e_fail "Control with a digit or punctuation typed into the app: \"$(typed)\""

xdotool key --delay 60 ctrl+a 7
wait_typed "7" "Control+A to select the app's text and 7 to replace it"
