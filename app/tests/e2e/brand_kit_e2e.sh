#!/usr/bin/env bash
# The real studio under its own Xvfb with a fresh HOME whose projects folder holds the project
# and whose kit library holds one kit: the project index lists the project after start-up; on
# the design tab's document "Choose Brand Kit" applies the kit (its theme layer, the "_brand" import and its
# primary colour on screen) and "Detach kit" takes it away again.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" brand-kit-e2e
e2e_start_xvfb 1280x800
e2e_copy_example

# Without a user-dirs file the desktop's documents folder is HOME itself.
projects="$HOME/TovikProjects"
mkdir -p "$projects"
mv "$e2e_project" "$projects/welcome"
e2e_project="$projects/welcome" e2e_document="$projects/welcome/tovik/main.tovik"
kit="$projects/brand-kits/bk_e2e0c0de"
mkdir -p "$kit"
cat > "$kit/project.json" <<'JSON'
{"schemaVersion": 1, "version": "1.0.0", "entry": "brandkit.json", "configurations": [{"name": "brandkit", "target": "brandkit", "kind": "brandkit"}]}
JSON
cat > "$kit/brandkit.json" <<'JSON'
{"schemaVersion": 1, "uid": "bk_e2e0c0de", "name": "Signal Green",
 "colors": [{"token": "primary", "light": "#FF12AB34", "dark": "#FF12AB34"}],
 "typography": {"fontFamily": "DejaVu Sans", "styles": {"h1": {"fontSize": 30}}}}
JSON

e2e_start_studio
e2e_wait_until 30 "the project index to list the project" \
  e2e_file_holds "$HOME/.tovik/projects_index.json" "\"path\": \"$e2e_project\""
jq -e '.version == 1 and (.projects[] | select(.path == $p) | .title == "Welcome")' \
  --arg p "$e2e_project" "$HOME/.tovik/projects_index.json" > /dev/null ||
  e2e_fail "the index entry of the project lacks its title"

e2e_key e control
e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
e2e_click_found() {
  local at
  e2e_wait_until 30 "\"$1\" to show" e2e_found "text=$1"
  at=$(e2e_found "text=$1")
  e2e_tap ${at% *} ${at#* }
}
e2e_click_found "Design system"
e2e_wait_state 15 '"rightTab":"designSystem"' "the design system tab to open"
e2e_wait_state 15 '"chrome/design_system\.tovik":"markup"' "the design system document to show"

e2e_click_found "Choose Brand Kit"
e2e_click_found "Signal Green"
e2e_wait_until 20 "the kit's light layer to be written" test -f "$e2e_project/data/theme/brandkit/light.json"
e2e_wait_file 10 "$e2e_document" '^import _brand' "the entry document to import _brand"
test -f "$e2e_project/tovik/_brand.tovik" || e2e_fail "no _brand.tovik after applying the kit"
jq -e '.brandKit.uid == "bk_e2e0c0de"' "$e2e_project/project.json" > /dev/null || e2e_fail "project.json names no kit"

# The design page, searched for the primary colour, shows the kit's.
e2e_click_keyed designFilter
e2e_wait_until 15 "the token search to take text" e2e_ask "/type?text=primary"
green_on_screen() {
  e2e_screenshot "$e2e_work/applied.png"
  python3 "$(dirname "$0")/png_colour_count.py" "$e2e_work/applied.png" 12ab34 50
}
e2e_wait_until 20 "the kit's primary colour to show" green_on_screen

# The menu button now carries the applied kit's name.
e2e_click_found "Signal Green"
e2e_click_found "Detach kit"
e2e_wait_until 20 "the kit's layer to go" test ! -e "$e2e_project/data/theme/brandkit"
e2e_wait_until 10 "the _brand import to go" sh -c "! grep -q _brand '$e2e_document'"
test ! -e "$e2e_project/tovik/_brand.tovik" || e2e_fail "_brand.tovik stayed after detaching"

e2e_stop_studio INT
echo "The studio indexed its project and applied and detached a library brand kit."
