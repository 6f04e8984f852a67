#!/usr/bin/env bash
# Builds the given folder. Instead of a line per file it prints the progress in tenths, and
# passes on everything else the build says: warnings, errors and the failing commands (CMake's
# own "-- " status lines, when it regenerates the build files, are left out too).
set -euo pipefail
build_dir=${1:-build}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))

cmake --build "$build_dir" -j "$jobs" "$@" 2>&1 | awk '
  /^\[ *[0-9]+\/[0-9]+\] / || /^\[ *[0-9]+%\] / {
    if (match($0, /^\[ *[0-9]+\/[0-9]+\]/)) {
      split(substr($0, RSTART + 1, RLENGTH - 2), n, "/")
      # Regenerating the build files is a short run of its own before the real one.
      if (n[2] != total) { total = n[2]; shown = 0 }
      if (total < 10) next
      tenth = int(10 * n[1] / n[2])
    } else {
      match($0, /[0-9]+%/)
      tenth = int(substr($0, RSTART, RLENGTH - 1) / 10)
    }
    if (tenth > shown) { shown = tenth; printf "    built %d%%\n", 10 * tenth; fflush() }
    next
  }
  /^ninja: no work to do/ || /^-- / { next }
  { print; fflush() }
'
exit "${PIPESTATUS[0]}"
