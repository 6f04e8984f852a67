#!/usr/bin/env bash
# The real studio under Xvfb on a project of 600 documents and one a person can type by mistake
# (a call line under an element, then "e", then ", ){}"), which once crashed the parser as the
# project opened: the studio lists that document's problems and keeps running. Then the pages
# change on disk, and while the sweep that follows is half way through them the window is closed
# as its close button would: the process ends by itself, cleanly. (How long that takes is a
# figure for a benchmark: a loaded run stretches it past the 2 s shutdown bound.)
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" broken-document-quit-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
close_window="$e2e_build/tools/x_close_window/tovik_x_close_window"

e2e_copy_example
printf 'A(\n  e\n  , ){}\n  n\n' > "$e2e_project/tovik/notes.tovik"
pages=600
write_pages() {
  local name=$1 page line text
  for ((page = 0; page < pages; page++)); do
    text="Column"
    for ((line = 0; line < 40; line++)); do text+=$'\n'"  Text \"line $line\""; done
    text+=$'\n'"  $name \"page $page\""
    printf '%s\n' "$text" > "$e2e_project/tovik/page$page.tovik"
  done
}
write_pages Blink

# problems_of PATTERN: how many listed problems have a message matching the pattern.
problems_of() { e2e_state | jq --arg p "$1" '[.problems[]? | select(.message | test($p))] | length'; }
notes_listed() { e2e_state | jq -e '[.problems[]? | select(.file == "tovik/notes.tovik")] | length > 0'; }
all_listed() { [ "$(problems_of "$1")" -eq "$pages" ]; }
half_way() {
  local new old
  new=$(problems_of "$1") old=$(problems_of "$2")
  [ "$new" -gt 0 ] && [ "$old" -gt 0 ]
}

e2e_start_studio
e2e_wait_until 60 "the problems of tovik/notes.tovik in the problems list" notes_listed
e2e_wait_until 120 "the sweep to list every page's unknown element" all_listed Blink
kill -0 "$e2e_studio_pid" || e2e_fail "the studio ended after listing the document's problems"
echo "The document that once crashed the parser has its problems listed; the studio runs."

# Every page now names another unknown element: the next sweep replaces the findings one page at
# a time, and the window closes while both kinds are listed.
write_pages Blonk
e2e_wait_until 120 "a sweep half way through the changed pages" half_way Blonk Blink
pid=$e2e_studio_pid
started=$(date +%s%N)
"$close_window" "$e2e_window" || e2e_fail "the window did not take the close request"
# Ends a studio that does not end by itself; its status then fails the test.
(sleep 30 && kill -KILL "$pid" 2>/dev/null) &
guard=$!
code=0
wait "$pid" || code=$?
ended=$(date +%s%N)
kill "$guard" 2>/dev/null || true
e2e_studio_pid=
took=$(((ended - started) / 1000000))
echo "The studio ended ${took} ms after its window was closed during a sweep (status $code)."
[ "$code" -eq 0 ] || e2e_fail "the studio ended with status $code after its window was closed (took ${took} ms)"
! grep -qiE "segmentation|pure virtual|free\(\)|terminate called" "$e2e_log" || e2e_fail "the studio's output tells of a crash"
