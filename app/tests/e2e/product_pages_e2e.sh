#!/usr/bin/env bash
# The templates, publications, output theme and design hand-off screens in the real studio under
# its own Xvfb, on a working copy of the interface project (TOVIK_SHELL_DIR): the sidebar reaches
# the templates and the publications as documents, the command palette the output theme and the
# design hand-off; "Use" on a template makes a new project in the projects folder and opens it in
# the studio; with their documents broken, each screen shows its native view.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" pages-e2e
e2e_start_xvfb 1440x900
e2e_start_dbus
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
export TOVIK_SHELL_DIR="$shell"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
route_is() { wait_holds 15 ".route == \"$1\"" "$2"; }
surface_is() { wait_holds 15 ".surfaces[\"chrome/$1.tovik\"] == \"$2\"" "chrome/$1 to show as $2"; }
start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
}
sidebar_to() {
  e2e_wait_until 15 "the sidebar's $1" e2e_has_keyed "$1"
  e2e_click_keyed "$1"
  route_is "$2" "the sidebar's $1 to show $2"
}
# The command palette's row for the typed filter, run with Enter.
palette_to() {
  e2e_press ctrl+k
  wait_holds 15 '.palette' "Control+K to open the palette"
  e2e_wait_until 15 "the palette's field to take text" e2e_ask "/type?text=$(e2e_url_encode "$1")"
  wait_holds 10 ".paletteRows == [\"$1\"]" "\"$1\" to leave its one row"
  e2e_press Return
  route_is "$2" "the palette's $1 to show $2"
}

start_product
# The publications: signed out here, so the document says so.
sidebar_to navPublications /publications
surface_is publications markup
e2e_wait_until 15 "the publications document's signed-out line" e2e_has_keyed publicationsSignedOut
# The output theme's document: a theme chip and the brand tint follow in the properties.
palette_to "Output Theme" /output-theme
surface_is output_theme markup
e2e_wait_until 15 "the output theme's properties" e2e_has_keyed outputPropTheme-light
e2e_click_keyed outputTheme-dark
e2e_wait_until 10 "the dark theme in the properties" e2e_has_keyed outputPropTheme-dark
e2e_has_keyed outputPreview-dark || e2e_fail "the preview did not take the dark palette"
# The design hand-off's document: picking the button shows its measurements and styles.
palette_to "Spec Handoff" /spec-handoff
surface_is spec_handoff markup
e2e_wait_until 15 "the title's details first" e2e_has_keyed handoffElement-title
e2e_click_keyed handoffPickCta
e2e_wait_until 10 "the button's details" e2e_has_keyed handoffElement-cta
# The templates: "Use" on the first card makes a project and opens it in the studio.
sidebar_to navTemplates /templates
surface_is templates markup
e2e_wait_until 15 "the templates' cards" e2e_has_keyed templatesGrid
use_key=$(e2e_hook studio.keys | jq -er '[.[] | select(.key | startswith("templateUse-"))] | first | .key')
template_id=${use_key#templateUse-}
template_name=$(jq -r .name "$shell/project_templates/$template_id/template.json")
e2e_click_keyed "$use_key"
route_is /studio "\"Use\" to open the studio"
documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME")
made() { grep -rlsF -- "$template_name" "$documents/TovikProjects"/*/project.json "$HOME/TovikProjects"/*/project.json 2>/dev/null | head -1; }
e2e_wait_until 30 "the new project's manifest titled \"$template_name\"" test -n "$(made)"
project=$(dirname "$(made)")
wait_holds 30 "(.activeFile // \"\") | startswith(\"$project/\")" "the studio to show a file of the new project $project"
grep -q "\[generation\] use template failed" "$e2e_log" && e2e_fail "the template's use failed"
e2e_stop_studio INT

# Each screen's document broken: its native view, and one [chrome] line naming it.
for doc in templates publications output_theme spec_handoff; do
  printf '@Card\n  Text "c"\n' > "$shell/tovik/chrome/$doc.tovik"
done
start_product
check_native() {
  surface_is "$1" fallback
  e2e_wait_until 15 "the native $1 ($2)" $3 "$2"
  [ "$(grep -c "^\[chrome\] chrome/$1.tovik: " "$e2e_log")" -eq 1 ] || e2e_fail "chrome/$1 did not print one line"
  grep -q "^\[chrome\] chrome/$1.tovik: в корне нечего рисовать — только макросы и импорты — показан нативный экран" \
    "$e2e_log" || e2e_fail "chrome/$1's line lacks its reason"
}
sidebar_to navTemplates /templates
check_native templates templates-grid e2e_has_keyed
sidebar_to navPublications /publications
check_native publications publications-unavailable e2e_has_keyed
palette_to "Output Theme" /output-theme
check_native output_theme output-apply e2e_has_keyed
palette_to "Spec Handoff" /spec-handoff
check_native spec_handoff handoff-copy-css e2e_has_keyed
e2e_stop_studio INT
echo "The pages passed: templates and publications from the sidebar, the output theme and the design hand-off from the palette, a template used into a new open project, and each native view."
