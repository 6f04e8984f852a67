#!/usr/bin/env bash
# The next start removes what a crash of the studio left beside the project's documents. Under
# Xvfb, on a copy of the example: the studio is killed (SIGKILL) with the temporary files of its
# saves beside main.tovik and a data file, as a kill during a save leaves them; started again with
# no document open, it removes them, and keeps one of a program still running.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" crash-leftovers
e2e_start_xvfb 1280x800
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_start_studio
crashed=$e2e_studio_pid
kill -KILL "$crashed"
wait "$crashed" 2> /dev/null || true
e2e_studio_pid=
# The names the killed studio's saves had, and one of a save still under way (this shell's).
mkdir -p "$e2e_project/data/notes"
left=("$e2e_project/tovik/.main.tovik.tmp-$crashed-0123456789abcdef"
      "$e2e_project/data/notes/.list.json.tmp-$crashed-fedcba9876543210")
running="$e2e_project/tovik/.main.tovik.tmp-$$-00112233445566ff"
for file in "${left[@]}" "$running"; do printf 'half a save' > "$file"; done

gone() { for file in "${left[@]}"; do [ ! -e "$file" ] || return 1; done; }
e2e_start_studio
e2e_wait_until 30 "the killed studio's temporary files to go" gone
[ -e "$running" ] || e2e_fail "the temporary file of a program still running was removed"
e2e_stop_studio INT
echo "PASS"
