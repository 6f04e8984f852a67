#!/usr/bin/env bash
# The real studio under Xvfb opens a project whose tovik/notes.tovik is a short document a person
# can type by mistake: a list that grows under an object or import line, which once crashed the
# parser (a later "){}" line) or the analyzer (a freed element counted as a child) as the project
# opened. For each, the studio lists the document's problems through its debug server, keeps
# running, and ends cleanly when asked.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" documents-under-objects-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

documents=(
  $'#pac Textyle c: red\n  Chain\n    A\n      Lost #pac T^2t x'
  $'#""\n  Chain\n    x\n    e\nw^2){}\nt'
  $'#pac a\n  Chain\n    x\n    e\nw^2){}\nt'
  $'import a\n  Row\n    x\n    e\nw\n  y'
)

notes_listed() { e2e_state | jq -e '[.problems[]? | select(.file == "tovik/notes.tovik")] | length > 0'; }

for document in "${documents[@]}"; do
  e2e_copy_example
  printf '%s\n' "$document" > "$e2e_project/tovik/notes.tovik"
  e2e_start_studio
  e2e_wait_until 90 "the problems of tovik/notes.tovik in the problems list" notes_listed
  e2e_stop_studio
  ! grep -qiE "segmentation|pure virtual|free\(\)|terminate called|double free" "$e2e_log" ||
    e2e_fail "the studio's output tells of a crash"
  echo "Listed the problems of: ${document//$'\n'/ / }"
done
