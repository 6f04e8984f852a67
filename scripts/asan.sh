#!/usr/bin/env bash
# Builds the tests and the programs they start (the studio, the git engine, the guest) with the
# address, leak and undefined-behaviour sanitizers in a build folder of their own, and runs the
# suite. Every process writes its reports to a file of its own under <build folder>/asan-reports;
# any report, or any failing test, fails the run.
#   scripts/asan.sh [build folder] [jobs] [ctest arguments...]
# TOVIK_ASAN_TARGETS narrows what is built (all by default); ctest arguments such as -L base or
# -R Engine narrow what runs.
set -euo pipefail
build_dir=${1:-build-asan}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# The sanitized objects are of no use to the plain builds; kept out of the shared compiler cache,
# they would evict what every other checkout's builds hit.
export CCACHE_DISABLE=${CCACHE_DISABLE:-1}
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
log="$build_dir.configure.log"
if ! cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVIK_ASAN=ON \
       -DTOVIK_BUILD_BENCHMARKS=OFF >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
targets=()
for target in ${TOVIK_ASAN_TARGETS:-}; do targets+=(--target "$target"); done
"$source_dir/scripts/build.sh" "$build_dir" "$jobs" "${targets[@]}"
reports=$(cd "$build_dir" && pwd)/asan-reports
rm -rf "$reports"
mkdir -p "$reports"
# Reports go on (a test ends as it would), each process to its own file; leaks are told at exit.
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1:halt_on_error=0:detect_stack_use_after_return=0:${ASAN_OPTIONS:-}"
# Leaks inside system libraries that are theirs to keep are left out, each with its reason there.
export LSAN_OPTIONS="suppressions=$source_dir/scripts/asan-leaks.supp:print_suppressions=0:${LSAN_OPTIONS:-}"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=0:${UBSAN_OPTIONS:-}"
# The sanitizers' frames are several times larger: a recursion bounded for the normal 8 MB stack
# (a JSON reader's 2,000 levels) would overflow it.
ulimit -s 65536
failed=0
"$source_dir/scripts/test.sh" "$build_dir" "$jobs" "$@" || failed=1
found=$(find "$reports" -type f -size +0 | wc -l)
if [ "$found" -gt 0 ]; then
  echo "==> asan: $found reports in $reports:"
  find "$reports" -type f -size +0 -exec grep -h -E "^SUMMARY: |runtime error:" {} + | sed 's/^.*runtime error:/runtime error:/' | sort | uniq -c | sort -rn
  failed=1
fi
[ "$failed" -eq 0 ] || { echo "==> asan: reports or failures above"; exit 1; }
echo "==> asan: no reports"
