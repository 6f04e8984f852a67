#!/usr/bin/env bash
# Opens the studio on the bundled example project. Without a display the studio runs under Xvfb,
# saves a picture of its window once the interface shows, and says where.
set -euo pipefail
build_dir=${1:-build}
studio="$build_dir/app/tovik_studio"
project="$(cd "$(dirname "$0")/.." && pwd)/examples/welcome"
if [ ! -x "$studio" ]; then
  echo "The studio program is not built: run 'make run' (or build the target tovik_studio)." >&2
  exit 1
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$studio" --open "$project"
fi
screenshot="$(cd "$build_dir" && pwd)/studio-window.png"
rm -f "$screenshot"
echo "No display: running the studio under Xvfb to take a picture of its window."
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x800x24" "$studio" --open "$project" --screenshot="$screenshot"
[ -f "$screenshot" ] || { echo "The studio did not save its window." >&2; exit 1; }
