#!/usr/bin/env bash
# Letters typed while a save waits for a slow disk, in the real studio under Xvfb: the disk's
# syncs below the project wait seconds (as a busy shared disk's do) while a marker file exists.
# A letter starts an autosave; while that save still waits for the disk (its temporary file is
# there), five more letters typed with real keys show in the code editor at once; every letter
# then reaches the file, and no question about another program's change comes up.
#
# usage: typing_while_saving_e2e.sh <build dir> <the slow disk's preloaded library>
set -euo pipefail
source "$(dirname "$0")/lib.sh"
preload=${2:?usage: $0 <build dir> <preloaded library>}
e2e_init "${1:-}" typing-while-saving-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
slow="$e2e_work/slow-disk"
e2e_studio_prefix=(env "LD_PRELOAD=$(e2e_preload "$preload")" "TOVIK_SLOW_SYNC_FOLDER=$e2e_project" "TOVIK_SLOW_SYNC_WHILE=$slow"
                   TOVIK_SLOW_SYNC_MS=8000)

caret_line() { e2e_hook editor.caret | jq -r '.text // ""'; }
caret_line_ends() { [[ "$(caret_line)" == *"$1" ]]; }
# The save's temporary file beside the document: there until its write has been synced.
save_waiting() { compgen -G "$e2e_project/tovik/.main.tovik.tmp-*" > /dev/null; }
saved_line_ends() { [[ "$(sed -n 19p "$e2e_document")" == *"$1" ]]; }
not_dirty() { e2e_state | jq -e '.dirty == false' > /dev/null; }

e2e_start_studio
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open in its tab"
e2e_quick_open_line 19
e2e_press End
caret_at_end() { e2e_hook editor.caret | jq -e '.line == 19 and .column == (.text | length) + 1' > /dev/null; }
e2e_wait_until 15 "the caret at the end of line 19" caret_at_end
before=$(caret_line)

# A letter, and a second after it the autosave that waits for the slow disk.
touch "$slow"
e2e_press x
e2e_wait_until 15 "the first letter to show" caret_line_ends "x"
e2e_wait_until 20 "the autosave to start writing" save_waiting

# Typed while the save waits: each letter shows before the save has ended.
xdotool type --delay 60 "abcde"
e2e_wait_until 20 "the letters typed during the save to show" caret_line_ends "xabcde"
save_waiting || e2e_fail "the letters showed only once the save had ended: the save held the window"
[ "$(caret_line)" = "${before}xabcde" ] || e2e_fail "the line is not as typed: $(caret_line)"

# Every letter reaches the file, without a question about another program's change.
rm -f "$slow"
e2e_wait_until 60 "every letter to be saved" saved_line_ends "xabcde"
e2e_wait_until 30 "the document to be saved" not_dirty
state=$(e2e_state)
[ "$(jq -r '.dialog' <<< "$state")" = null ] || e2e_fail "a dialog came up: $(jq -r .dialog <<< "$state")"
[ "$(sed -n 19p "$e2e_document")" = "${before}xabcde" ] || e2e_fail "line 19 on disk: $(sed -n 19p "$e2e_document")"
e2e_stop_studio
echo "PASS: letters typed while a save waited for the disk showed at once and were all saved"
