#!/usr/bin/env bash
# A drag on the design board in the real studio under Xvfb, on a copy of the welcome example:
# the counter's number dragged up to its label moves it in the file, and the Properties panel
# then shows the dragged element at its new line; Control+Z puts the file back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" board-drag-selection-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "design"}'
before="$e2e_work/before-drag.tovik"
cp "$e2e_document" "$before"
# The counter's label and number, one line each with a style line below.
label_line=$(grep -n 'Text {strings.t("counterLabel")}' "$e2e_document" | cut -d: -f1)
grep -q 'Text key: pressed' <(sed -n "$((label_line + 2))p" "$e2e_document") || e2e_fail "the example's counter changed"

# "x y" of a text on screen: its middle, or with "top" just inside its top edge.
text_at() {
  e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -er --arg edge "${2:-middle}" \
    'select(.found) | "\(.x + .w / 2 | round) \(if $edge == "top" then .y | floor else .y + .h / 2 | round end)"'
}
shown() { text_at "$1" > /dev/null 2>&1; }
differs() { ! cmp -s "$before" "$e2e_document"; }

e2e_start_studio
e2e_wait_preview 60 'any(.nodes[]?; .text == "Pressed 0 times")' "the welcome screen in the preview"
e2e_click_keyed preview-mode-edit
e2e_wait_state 15 '"previewMode":"edit"' "the preview to switch to Edit"
e2e_wait_state 15 '"rightTab":"properties"' "the Properties panel beside the board"
e2e_wait_until 30 "the design board to show the counter" shown "Pressed 0 times"
e2e_wait_until 15 "the empty Properties panel" shown "Select an element in the preview"

from=$(text_at "Pressed 0 times") || e2e_fail "no counter text on the board"
to=$(text_at "COUNTER" top) || e2e_fail "no counter label on the board"
e2e_drag ${from% *} ${from#* } ${to% *} ${to#* }
e2e_wait_until 15 "the drag to move the number in the file" differs
# Where the board drops it (in the label's Column or the page's) is the board's; the panel
# follows the element to whichever line it went.
line=$(grep -n 'Text key: pressed' "$e2e_document" | cut -d: -f1)
[ "$line" -lt "$((label_line + 2))" ] || e2e_fail "the number did not move up"
e2e_wait_until 20 "the Properties panel to show the dragged element at line $line" shown "$e2e_document:$line"
shown "Text" || e2e_fail "the Properties panel does not name the element"
shown "Select an element in the preview" && e2e_fail "the Properties panel still asks for a selection"

e2e_key z control
e2e_wait_until 15 "Control+Z to restore the file" cmp -s "$before" "$e2e_document"
e2e_stop_studio INT
echo "A drag on the board left the dragged element in the Properties panel."
