#!/usr/bin/env bash
# Measures what a cold build costs, for one or more commits side by side in one run: each is
# cloned fresh and built with the compiler cache off (wall and processor time of configure and
# build, and of the tests unless --no-test), with its ten most expensive steps, then the rebuild
# after touching one source file of render/.
#   scripts/build-time.sh [--no-test] [--jobs N] [commit...]     (default: HEAD)
# Commits are of this checkout; the figures are comparable only when measured in the same run.
set -euo pipefail
checkout=$(cd "$(dirname "$0")/.." && pwd)
jobs=$(nproc)
run_tests=1
commits=()
while [ $# -gt 0 ]; do
  case "$1" in
    --no-test) run_tests=0 ;;
    --jobs) jobs=$2; shift ;;
    *) commits+=("$1") ;;
  esac
  shift
done
[ ${#commits[@]} -gt 0 ] || commits=(HEAD)
work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-build-time.XXXXXX")
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

timed() { # label log command... : prints "label wall cpu" and runs the command quietly
  local label=$1 log=$2; shift 2
  local t="$log.time"
  if ! /usr/bin/time -f '%e %U %S' -o "$t" "$@" >"$log" 2>&1; then
    echo "$label failed; see its log:" >&2; tail -n 40 "$log" >&2; exit 1
  fi
  read -r wall user sys <"$t"
  printf '  %-10s wall %7.1f s   cpu %8.1f s\n' "$label" "$wall" "$(echo "$user + $sys" | bc)"
}

measure() { # commit
  local commit=$1 src="$work/$1"
  git clone -q "$checkout" "$src"
  git -C "$src" checkout -q "$commit"
  echo "$commit ($(git -C "$src" rev-parse --short HEAD)): fresh clone, $jobs jobs, cold compiler cache"
  (
    cd "$src"
    timed configure "$work/$commit.configure.log" scripts/configure.sh build
    timed build "$work/$commit.build.log" cmake --build build -j "$jobs"
    if [ "$run_tests" = 1 ]; then
      timed test "$work/$commit.test.log" bash -c "cd build && ctest -j $jobs --timeout 600" || true
      grep -E 'tests passed|tests failed' "$work/$commit.test.log" | sed 's/^/  /' || true
    fi
    echo "  Ten most expensive steps (seconds):"
    awk -F'\t' 'NR > 1 { printf "  %8.1f  %s\n", ($2 - $1) / 1000, $4 }' build/.ninja_log \
      | sort -rn | head -n 10 | sed -E 's#CMakeFiles/[^/]+\.dir/##'
    touch render/pipeline/build/tovik_build_pipeline.cpp
    timed rebuild "$work/$commit.rebuild.log" cmake --build build -j "$jobs"
    echo "  (rebuild: after touching render/pipeline/build/tovik_build_pipeline.cpp)"
  )
  rm -rf "$src"
}

for commit in "${commits[@]}"; do measure "$commit"; done
