#!/usr/bin/env bash
# Runs the test suite of the given build folder. Passing tests are counted, not listed: what is
# printed is the progress in quarters, the output of every failing test, and the summary.
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))

cd "$build_dir"
ctest --output-on-failure -j "$jobs" --timeout 600 "$@" 2>&1 | awk '
  /^Test project / { next }
  /^ *Start +[0-9]+: / { next }
  /^ *[0-9]+\/[0-9]+ Test +#[0-9]+: .* +Passed +/ {
    split($1, n, "/")
    quarter = int(4 * n[1] / n[2])
    if (quarter > shown && quarter < 4) { shown = quarter; printf "    tested %d%%\n", 25 * quarter; fflush() }
    next
  }
  /^$/ && !text { next }
  { text = 1; print; fflush() }
'
exit "${PIPESTATUS[0]}"
