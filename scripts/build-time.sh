#!/usr/bin/env bash
# Measures what the build costs for a checkout: a fresh clone built with a cold compiler cache
# (wall and CPU time of configure, build and test), the ten most expensive files and headers,
# and the time to rebuild after touching one source file of render/.
#   scripts/build-time.sh [checkout] [jobs]
# Headers are ranked by (files that include them) x (time to parse them alone).
set -euo pipefail
checkout=$(cd "${1:-.}" && pwd)
jobs=${2:-$(nproc)}
work=$(mktemp -d /tmp/tovik-build-time.XXXXXX)
trap 'rm -rf "$work"' EXIT
export CCACHE_DISABLE=1

git clone -q "$checkout" "$work/src"
cd "$work/src"

timed() { # label command... : prints "label wall cpu" and runs the command quietly
  local label=$1; shift
  local t="$work/time.$label"
  if ! /usr/bin/time -f '%e %U %S' -o "$t" "$@" >"$work/$label.log" 2>&1; then
    echo "$label failed; see its log:" >&2; tail -n 40 "$work/$label.log" >&2; exit 1
  fi
  read -r wall user sys <"$t"
  printf '%-10s wall %7.1f s   cpu %8.1f s\n' "$label" "$wall" "$(echo "$user + $sys" | bc)"
}

echo "Fresh clone of $checkout ($(git rev-parse --short HEAD)), $jobs jobs, cold compiler cache"
timed configure scripts/configure.sh build
timed build cmake --build build -j "$jobs"
timed test bash -c "cd build && ctest -j $jobs --timeout 600"
grep -E 'tests passed|tests failed' "$work/test.log" || true

echo
echo "Ten most expensive files (compile seconds):"
if [ -f build/.ninja_log ]; then
  awk -F'\t' 'NR > 1 && $4 ~ /\.o$/ { printf "%8.1f  %s\n", ($2 - $1) / 1000, $4 }' build/.ninja_log \
    | sort -rn | head -n 10 | sed -E 's#CMakeFiles/[^/]+\.dir/##; s#\.o$##'
else
  echo "  (needs the Ninja generator)"
fi

echo
echo "Ten most expensive headers (files including them x seconds to parse alone = estimated seconds):"
if [ -f build/.ninja_log ]; then
  flags=$(grep -o '"command": "[^"]*quillon/[^"]*"' build/compile_commands.json | head -n 1 \
    | grep -oE '(-I|-isystem )[^ ]+' | tr '\n' ' ')
  ninja -C build -t deps 2>/dev/null | grep -E '^    /' | sed 's/^ *//' | grep -E '\.(h|hpp|hxx)$|/c\+\+/[0-9]+/[a-z_]+$' \
    | sort | uniq -c | sort -rn | head -n 40 >"$work/headers"
  while read -r count header; do
    start=$(date +%s.%N)
    echo "#include \"$header\"" | g++ -std=c++20 -O2 $flags -I"$work/src" -x c++ -fsyntax-only - 2>/dev/null || continue
    seconds=$(echo "$(date +%s.%N) - $start" | bc)
    name=${header#"$work/src/"}
    printf '%8.1f  %5d x %5.2f s  %s\n' "$(echo "$count * $seconds" | bc)" "$count" "$seconds" "$name"
  done <"$work/headers" | sort -rn | head -n 10
fi

echo
touch render/pipeline/build/tovik_build_pipeline.cpp
timed rebuild cmake --build build -j "$jobs"
echo "(rebuild: after touching render/pipeline/build/tovik_build_pipeline.cpp)"
