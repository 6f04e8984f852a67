#!/usr/bin/env bash
# The harness's own end: a test whose studio is still running when it ends stops it, and fails
# when the studio then dies by a signal or writes a sanitizer's report; a clean end, or a report
# written before the end, leaves the test's verdict alone. Each case is a small test script run
# on its own, whose "studio" is a shell that acts as told when the harness sends it SIGTERM.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=${1:?usage: $(basename "$0") <build dir>}
work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-harness-end.XXXXXX")
trap 'rm -rf "$work"' EXIT

# run_case NAME ON_TERM BEFORE EXPECTED_STATUS EXPECTED_TEXT
run_case() {
  local name=$1 on_term=$2 before=$3 expected=$4 said=$5 status=0
  cat > "$work/$name.sh" <<SCRIPT
set -euo pipefail
source "$here/lib.sh"
e2e_init "$build" harness-$name
e2e_log="\$e2e_work/studio-1.log"
bash -c '$before; trap "$on_term" TERM; echo ready; while :; do sleep 0.1; done' > "\$e2e_log" 2>&1 &
e2e_studio_pid=\$!
e2e_wait_until 20 "the stand-in to start" grep -q ready "\$e2e_log"
echo PASS
SCRIPT
  bash "$work/$name.sh" > "$work/$name.out" 2>&1 || status=$?
  if [ "$status" -ne "$expected" ] || ! grep -qF -- "$said" "$work/$name.out"; then
    echo "FAILED: $name: status $status (expected $expected), output:" >&2
    cat "$work/$name.out" >&2
    exit 1
  fi
  echo "-- $name: status $status"
}

run_case clean 'exit 0' ':' 0 PASS
run_case crash 'kill -SEGV \$\$' ':' 1 "the studio ended by signal 11 (status 139)"
run_case aborted 'kill -ABRT \$\$' ':' 1 "the studio ended by signal 6 (status 134)"
run_case address_report 'echo ==1==ERROR: AddressSanitizer: heap-use-after-free >&2; exit 0' ':' 1 \
  "==1==ERROR: AddressSanitizer: heap-use-after-free"
run_case leak_report 'echo ==1==ERROR: LeakSanitizer: detected memory leaks >&2; exit 23' ':' 1 \
  "ERROR: LeakSanitizer: detected memory leaks"
run_case undefined_report 'echo a.cpp:1:2: runtime error: signed integer overflow >&2; exit 0' ':' 1 \
  "runtime error: signed integer overflow"
# The end is what is read: a report the test's own steps could have seen is theirs to judge.
run_case report_before_the_end 'exit 0' 'echo a.cpp:1:2: runtime error: load of misaligned address >&2' 0 PASS
echo "PASS"
