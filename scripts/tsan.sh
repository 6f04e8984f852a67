#!/usr/bin/env bash
# Builds the base and editor tests with the thread sanitizer in a build folder of their own and
# runs the tests of the roads that hand work to workers: the blocking workers, the project sweep,
# the catalogues, the screen findings, the fixes, the code editor's analysis off the loop. Any
# report fails the run.
#   scripts/tsan.sh [build folder] [compile jobs] [gtest filter]
set -euo pipefail
build_dir=${1:-build-tsan}
jobs=${2:-$(nproc)}
filter=${3:-'BlockingWorkers.*:RunOnWorker*:FreedOnWorker*:LoopThread*:SweeperTest.*:AgentDiagnostics*:PluginThemeSources.*:PreviewPanelScreenIssuesTest.*:IssueFixProject.*:*OffLoop*:*AnalysisScheduler*'}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
log="$build_dir.configure.log"
if ! cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOVIK_TSAN=ON \
       -DTOVIK_BUILD_BENCHMARKS=OFF >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
# TOVIK_TSAN_TESTS narrows the test programs (the editor's take long to build with the sanitizer).
programs=${TOVIK_TSAN_TESTS:-base/tovik_base_tests editor/tovik_editor_tests}
targets=()
for tests in $programs; do targets+=("$(basename "$tests")"); done
"$source_dir/scripts/build.sh" "$build_dir" "$jobs" --target "${targets[@]}"
# Each report is kept; the run fails when there is one.
export TSAN_OPTIONS="halt_on_error=0 exitcode=66 second_deadlock_stack=1 ${TSAN_OPTIONS:-}"
failed=0
for tests in $programs; do
  echo "==> tsan: $tests"
  (cd "$build_dir/$(dirname "$tests")" && "./$(basename "$tests")" --gtest_filter="$filter") \
    > "$build_dir/tsan-$(basename "$tests").log" 2>&1 || failed=1
  grep -E '^\[  (PASSED|FAILED) |^SUMMARY: ThreadSanitizer' "$build_dir/tsan-$(basename "$tests").log" | sort | uniq -c
done
[ "$failed" -eq 0 ] || { echo "==> tsan: reports or failures above; the output is in $build_dir/tsan-*.log"; exit 1; }
echo "==> tsan: no reports"
