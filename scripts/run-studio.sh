#!/usr/bin/env bash
# Opens the studio on a working copy of the bundled example project, made under the build folder
# the first time (so edits made in the studio survive the next run and never touch examples/).
# Without a display the studio runs under Xvfb, saves a picture of its window once the interface
# shows, and says where.
set -euo pipefail
build_dir=${1:-build}
studio="$build_dir/app/tovik_studio"
example="$(cd "$(dirname "$0")/.." && pwd)/examples/welcome"
if [ ! -x "$studio" ]; then
  echo "The studio program is not built: run 'make run' (or build the target tovik_studio)." >&2
  exit 1
fi
project="$(cd "$build_dir" && pwd)/welcome"
if [ ! -d "$project" ]; then
  cp -R "$example" "$project"
  mkdir -p "$project/.tovik"
  # The first run opens in developer mode with the entry document in a tab.
  cat > "$project/.tovik/state.json" <<'JSON'
{
  "expandedPaths": [
    "",
    "tovik"
  ],
  "selectedFile": "tovik/main.tovik",
  "openTabs": [
    "tovik/main.tovik"
  ],
  "activeTabIndex": 0,
  "editorMode": "dev"
}
JSON
  echo "Made a working copy of the example in $project."
fi
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec "$studio" --open "$project"
fi
screenshot="$(cd "$build_dir" && pwd)/studio-window.png"
rm -f "$screenshot"
echo "No display: running the studio under Xvfb to take a picture of its window."
SDL_VIDEODRIVER=x11 xvfb-run -a -s "-screen 0 1280x800x24" "$studio" --open "$project" --screenshot="$screenshot"
[ -f "$screenshot" ] || { echo "The studio did not save its window." >&2; exit 1; }
