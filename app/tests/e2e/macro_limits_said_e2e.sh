#!/usr/bin/env bash
# The real studio under Xvfb on a project with two documents whose macro copies itself three
# times per level, far past the elements a document may expand into: one with an import, whose
# analysis once called the refused usage an undefined macro, and one without, which said
# nothing. The problems list names the limit for both and keeps "not defined" for the macro
# nothing defines.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" macro-limits-said-e2e
e2e_start_xvfb 1280x800

fan_out=$'@Fan\n  Row\n    $Fan\n    $Fan\n    $Fan\nColumn\n  $Fan\n  $Gone\n'
budget="Macro '\\\$Fan' is not expanded where its copies would pass the limit of 500000 elements in a document\\."

# messages_of FILE: the messages the problems list shows for the file, one a line.
messages_of() { e2e_state | jq -r --arg f "$1" '.problems[]? | select(.file == $f) | .message'; }
says() { grep -Eq -- "$2" <<< "$(messages_of "$1")"; }

unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=C.UTF-8
e2e_copy_example
printf 'import parts\n%s' "$fan_out" > "$e2e_project/tovik/imports_fan.tovik"
printf '%s' "$fan_out" > "$e2e_project/tovik/plain_fan.tovik"
e2e_start_studio
for file in tovik/imports_fan.tovik tovik/plain_fan.tovik; do
  e2e_wait_until 90 "the element budget named for $file" says "$file" "^$budget"
done
! says tovik/imports_fan.tovik "Fan. is not defined" ||
  e2e_fail "the usage the budget refused is still called undefined: $(messages_of tovik/imports_fan.tovik)"
says tovik/imports_fan.tovik "Gone. is not defined" ||
  e2e_fail "the macro nothing defines is no longer listed: $(messages_of tovik/imports_fan.tovik)"
e2e_stop_studio INT
echo "The element budget is named where it refused a macro."
