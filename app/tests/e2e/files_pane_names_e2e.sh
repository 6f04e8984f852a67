#!/usr/bin/env bash
# The file tree shows whole names at 1280x800, in the real studio under Xvfb on a copy of the
# welcome example in a fresh HOME: every name of the example's files and folders ("main.tovik",
# ".gitignore", "project.json", ...) fits its row in the files pane, not shortened, while the code
# editor keeps room for 80 columns.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" files-pane-names-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
studio() { e2e_state | jq -er "$1"; }
holds() { studio "$1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }

e2e_start_studio
e2e_wait_until 60 "the code editor and the files pane" holds '.code.width > 0 and .panes.files.width > 0'
read -r left width < <(e2e_state | jq -r '.panes.files | "\(.x) \(.width)"')
# row NAME: the files pane's row text showing NAME, as the finder answers it.
row() { e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")&from=$left&to=$((left + width))"; }
shown() { row "$1" | jq -e '.found' > /dev/null; }
for name in main.tovik .gitignore project.json .mcp.json .claude data tovik; do
  e2e_wait_until 30 "the files pane's row \"$name\"" shown "$name"
  row "$name" | jq -e '.cut == false' > /dev/null ||
    e2e_fail "the files pane ($width px wide) shortens \"$name\": $(row "$name")"
done
shot files-pane
columns=$(studio '.code.columns')
[ "$columns" -ge 80 ] || e2e_fail "the code editor shows $columns columns, not 80"
e2e_stop_studio
echo "The files pane ($width px) shows every name of the example whole beside $columns columns of code."
