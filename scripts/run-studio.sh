#!/usr/bin/env bash
# Opens the studio on the bundled example project, once the studio program exists.
set -euo pipefail
build_dir=${1:-build}
studio="$build_dir/app/tovik_studio"
if [ ! -x "$studio" ]; then
  cat <<MSG
The studio window is not built yet: this build holds the studio's libraries
(runtime base, document language, project model, toolkit core, value parser,
analysis and web compiler spine) and their tests, but no program that opens a
window. Run 'make test' to build and check what exists; the README lists it.
MSG
  exit 0
fi
exec "$studio" --open examples/hello
