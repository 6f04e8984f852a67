#!/usr/bin/env bash
# `make test` under a first run's conditions: a fresh clone of this checkout's commit in a new
# folder, a new HOME (so no font, shader or node package cache of the user's), no ctest timing
# data (a new build folder) and, where the system allows, no page cache. Only the compile cache
# is kept, as a CI runner or a newcomer's second clone has it (COLD_CCACHE=1 leaves it out too).
# Prints the count of tests, the time and the machine's load at the end.
#   scripts/cold-test.sh [FOLDER]       FOLDER: where the clone goes (a new one by default)
# Uncommitted changes are not in the clone. The folder is removed after a passing run unless
# KEEP_COLD=1; a failing run keeps it for its logs.
set -euo pipefail
source_dir=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$source_dir" rev-parse HEAD)
if [ -n "${1:-}" ]; then
  folder=$1 made=
  [ ! -e "$folder/checkout" ] || { echo "cold-test: $folder/checkout already exists" >&2; exit 2; }
  mkdir -p "$folder"
else
  folder=$(mktemp -d "${TMPDIR:-/tmp}/tovik-cold.XXXXXX") made=1
fi
folder=$(cd "$folder" && pwd)

# The compile cache of the user who runs this, found before HOME changes.
if [ -z "${COLD_CCACHE:-}" ] && command -v ccache > /dev/null; then
  export CCACHE_DIR=${CCACHE_DIR:-$(ccache --get-config cache_dir)}
fi

echo "==> cold: clone of $commit in $folder/checkout"
git clone --quiet --no-hardlinks "$source_dir" "$folder/checkout"
git -C "$folder/checkout" checkout --quiet --detach "$commit"

# A new HOME with nothing in it: fontconfig, Mesa and npm build their caches anew under it.
mkdir -p "$folder/home" "$folder/tmp"
export HOME="$folder/home" TMPDIR="$folder/tmp"
unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME XDG_RUNTIME_DIR FONTCONFIG_FILE FONTCONFIG_PATH
[ -z "${COLD_CCACHE:-}" ] || export CCACHE_DIR="$folder/home/.cache/ccache"

sync
if (echo 3 > /proc/sys/vm/drop_caches) 2>/dev/null; then
  echo "==> cold: page cache dropped"
else
  echo "==> cold: the page cache stays (/proc/sys/vm/drop_caches is not writable here)"
fi

# The load, sampled every 10 s while the run lasts.
loads="$folder/loadavg"
: > "$loads"
(while sleep 10; do cut -d' ' -f1 /proc/loadavg >> "$loads"; done) &
sampler=$!
trap 'kill "$sampler" 2>/dev/null || true' EXIT

started=$(date +%s)
load_before=$(cut -d' ' -f1-3 /proc/loadavg)
code=0
make -C "$folder/checkout" test ${JOBS:+JOBS=$JOBS} 2>&1 | tee "$folder/make-test.log" || code=${PIPESTATUS[0]}
seconds=$(($(date +%s) - started))
kill "$sampler" 2>/dev/null || true

summary=$(grep -E '^[0-9]+% tests passed' "$folder/make-test.log" | tail -1 || true)
load=$(awk '{ sum += $1; if ($1 > max) max = $1 } END { if (NR) printf "mean %.1f, highest %.1f", sum / NR, max }' "$loads")
echo "==> cold: commit $commit, $(nproc) cores"
echo "==> cold: ${summary:-no test summary (make test ended with $code before the tests ran)}"
echo "==> cold: make test took $((seconds / 60)) min $((seconds % 60)) s (build and tests)"
echo "==> cold: load before $load_before; during the run ${load:-not sampled}; at the end $(cut -d' ' -f1-3 /proc/loadavg)"
if [ "$code" -eq 0 ] && [ -z "${KEEP_COLD:-}" ]; then
  # Only what this run made: a folder that was given stays, without the clone.
  if [ -n "$made" ]; then rm -rf "$folder"; else rm -rf "$folder"/{checkout,home,tmp,loadavg,make-test.log}; fi
else
  echo "==> cold: the clone and its logs stay in $folder"
fi
exit "$code"
