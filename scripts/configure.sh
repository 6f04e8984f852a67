#!/usr/bin/env bash
# Configures the CMake build in the given folder, with Ninja when it is installed. Prints the
# configure log only when configuring fails.
set -euo pipefail
build_dir=${1:-build}
generator="Unix Makefiles"
command -v ninja >/dev/null && generator=Ninja

# A build folder made by the other generator cannot be reused as it is.
cache="$build_dir/CMakeCache.txt"
if [ -f "$cache" ] && ! grep -q "^CMAKE_GENERATOR:INTERNAL=$generator\$" "$cache"; then
  rm -rf "$cache" "$build_dir/CMakeFiles"
fi

log="$build_dir.configure.log"
if ! cmake -S . -B "$build_dir" -G "$generator" -DCMAKE_BUILD_TYPE=RelWithDebInfo >"$log" 2>&1; then
  cat "$log"
  exit 1
fi
