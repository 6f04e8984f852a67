#!/usr/bin/env bash
# Builds the seven fuzz targets with clang (libFuzzer and address checks) in a build folder of their
# own and runs them side by side, each for TOVIK_FUZZ_SECONDS (default 300) with its dictionary,
# its corpus and a per-input timeout. Inputs are kept short (a length limit per target) and the
# corpora are first merged down to the inputs that add coverage, so each target runs hundreds to
# thousands of inputs a second; the deep seeds that take a second each (formulas and chat replies nested
# 12,000 levels) are left to `make test`'s replay, which runs them whole. Prints each target's
# runs, runs a second and findings; an input that crashes, hangs or exhausts memory is kept under
# <build>/findings/<target>/ and fails the run. Put a mended finding into fuzz/corpus/<target>/,
# where `make test` replays it from then on, or into fuzz/slow/<target>/ when it takes seconds:
# the search would spend its time in the copies it grows from it.
#   scripts/fuzz.sh [build folder] [compile jobs] [target...]
set -euo pipefail
build_dir=${1:-build-fuzz}
jobs=${2:-$(nproc)}
shift $(( $# > 2 ? 2 : $# ))
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(parser expression analyzer format bridge formula chat_markdown)
seconds=${TOVIK_FUZZ_SECONDS:-300}
# Seconds one short input may take before it counts as a hang, on a loaded machine: inputs that
# take 30 ms alone were stopped after 10 s on a shared machine at a load of 35 to 41, its memory
# under pressure, and two chat targets side by side both stood still for 28 s at a load of 30 on
# inputs that take 0.2 s alone; a global out-of-memory beside a build stopped two targets for 88 s
# on inputs that take 7 and 210 ms. A real hang never ends, so three minutes find it as well.
timeout=${TOVIK_FUZZ_TIMEOUT:-180}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
# A finding's stack names its functions and lines only with a symbolizer that the checker finds.
if [ -z "${ASAN_SYMBOLIZER_PATH:-}" ]; then
  symbolizer=$(command -v llvm-symbolizer-16 || command -v llvm-symbolizer || true)
  [ -z "$symbolizer" ] || export ASAN_SYMBOLIZER_PATH="$symbolizer"
fi

# Each allocation keeps a stack of 8 frames rather than 30 (a report still shows the whole stack
# of the faulty access) and new memory is not filled: the targets that allocate the most, the
# chat's reader and views, run a twentieth faster.
export ASAN_OPTIONS=${ASAN_OPTIONS:-malloc_context_size=8:max_malloc_fill_size=0}

# The oldest clang that compiles the whole tree (parenthesized aggregates, captured bindings).
cc=${TOVIK_FUZZ_CC:-clang-16} cxx=${TOVIK_FUZZ_CXX:-clang++-16}
for tool in "$cc" "$cxx"; do
  command -v "$tool" >/dev/null || { echo "fuzz: $tool is needed (apt-get install clang-16 libclang-rt-16-dev)" >&2; exit 1; }
done
# The gcc build is the one that keeps the tree free of warnings; clang's own stay out of the way here.
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja
log="$build_dir.configure.log"
if ! CC="$cc" CXX="$cxx" cmake -S "$source_dir" -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
       -DTOVIK_BUILD_FUZZERS=ON -DTOVIK_BUILD_BENCHMARKS=OFF "-DCMAKE_CXX_FLAGS=-w" >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
fuzzers=()
for target in "${targets[@]}"; do fuzzers+=("tovik_${target}_fuzzer"); done
"$source_dir/scripts/build.sh" "$build_dir" "$jobs" --target "${fuzzers[@]}"
build_dir=$(cd "$build_dir" && pwd)

# The dictionary and the corpus folders of a target; the first folder takes what the run adds.
dictionary_of() {
  case $1 in
    parser | format) echo "$source_dir/fuzz/parser.dict" ;;
    analyzer) echo "$source_dir/fuzz/analyzer.dict" ;;
    formula) echo "$source_dir/fuzz/formula.dict" ;;
    chat_markdown) echo "$source_dir/fuzz/chat_markdown.dict" ;;
  esac
}
corpora_of() {
  local mine="$source_dir/fuzz/corpus/$1"
  case $1 in
    parser) echo "$mine $source_dir/language/tests/data/fuzz" ;;
    analyzer | format) echo "$mine $source_dir/fuzz/corpus/parser" ;;
    *) echo "$mine" ;;
  esac
}
# The longest input a target is given, in bytes: long enough for a few lines of a document, a
# formula or a reply, short enough that every input runs in well under a millisecond.
max_len_of() {
  case $1 in
    parser) echo 256 ;;
    bridge) echo 512 ;;
    formula) echo 64 ;;
    *) echo 128 ;;
  esac
}

# libFuzzer counts a feature as rare until it has been seen 255 times and looks every feature of
# every run up in the list of rare ones; on the targets that reach the most code that list grows to
# thousands and the look-ups take a third of the time. Seen 16 times is abundant enough: they run
# faster and reach as much in the same minutes.
schedule_of() {
  case $1 in
    parser | analyzer | chat_markdown) echo "-entropic_feature_frequency_threshold=16" ;;
  esac
}

echo "==> fuzz: ${targets[*]}, $seconds s each"
pids=()
for target in "${targets[@]}"; do
  found="$build_dir/findings/$target"
  grown="$build_dir/corpus/$target"
  # What an earlier run found is in its log and, once mended, in fuzz/corpus.
  rm -rf "$found" "$grown"
  mkdir -p "$found" "$grown"
  fuzzer="$build_dir/fuzz/tovik_${target}_fuzzer"
  limits=(-max_len="$(max_len_of "$target")" -timeout="$timeout" -rss_limit_mb=2048 -artifact_prefix="$found/")
  # Each target's corpus folder is its own: no other process adds to it, so it is not re-read.
  # Past half the memory limit libFuzzer gives the allocator's free memory back every second, and
  # the next inputs fault it in again page by page: a sixth of the chat target's time. Every 10 s
  # keeps the memory in bounds as well.
  options=(-max_total_time="$seconds" -print_final_stats=1 -reload=0 -purge_allocator_interval=10 "${limits[@]}")
  dictionary=$(dictionary_of "$target")
  [ -z "$dictionary" ] || options+=(-dict="$dictionary")
  schedule=$(schedule_of "$target")
  [ -z "$schedule" ] || options+=("$schedule")
  # The seeds, cut to the length limit, merged down to those that add coverage; then the search.
  # shellcheck disable=SC2046
  ("$fuzzer" -merge=1 "${limits[@]}" "$grown" $(corpora_of "$target") &&
    exec "$fuzzer" "${options[@]}" "$grown") > "$build_dir/fuzz-$target.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!targets[@]}"; do
  target=${targets[$i]}
  wait "${pids[$i]}" || true
  # A run that ended without its statistics (stopped from outside) still gets its line.
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$build_dir/fuzz-$target.log" | grep -oE '[0-9]+$' | tail -1 || true)
  rate=$(grep -oE 'stat::average_exec_per_sec: *[0-9]+' "$build_dir/fuzz-$target.log" | grep -oE '[0-9]+$' | tail -1 || true)
  # libFuzzer also keeps slow inputs ("slow-unit-"), which are no finding.
  findings=$(find "$build_dir/findings/$target" -type f ! -name 'slow-unit-*' | sort)
  count=$(printf '%s' "$findings" | grep -c . || true)
  echo "    $target: ${runs:-?} runs, ${rate:-?} runs/s, $count findings"
  if [ "$count" -gt 0 ]; then
    failed=1
    printf '      %s\n' $findings
    grep -E '^(==[0-9]+==ERROR|SUMMARY|    #[0-9] )' "$build_dir/fuzz-$target.log" | head -12 | sed 's/^/      /'
  fi
done
[ "$failed" -eq 0 ] || { echo "==> fuzz: findings above; each run's output is in $build_dir/fuzz-<target>.log"; exit 1; }
echo "==> fuzz: no findings"
