#!/usr/bin/env bash
# The home, projects and settings screens in the real studio under its own Xvfb, on a working copy
# of the interface project (TOVIK_SHELL_DIR): each is reached from the sidebar and shows its
# document; the home's link leads to the projects; the route "section=workspaces&dialog=create"
# starts the settings on the workspaces and opens the document's create dialog; with the home and
# projects documents blank, their native views show and each prints one "[chrome] " line.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" home-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
export TOVIK_SHELL_DIR="$shell"
# A sidebar entry that asks for the settings' workspaces with the create dialog.
sed -i 's|^      Spacer$|      Spacer\n      TextButton key: e2eCreateRoute onPressed: "navigate:/settings?section=workspaces\&dialog=create"\n        Text "e2e"|' \
  "$shell/tovik/chrome/sidebar.tovik"
grep -q e2eCreateRoute "$shell/tovik/chrome/sidebar.tovik" || e2e_fail "the sidebar copy has no route entry"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
route_is() { wait_holds 15 ".route == \"$1\"" "$2"; }
no_dialog() { ! e2e_has_keyed createWorkspaceDialog; }
lines_of() { grep "^\[chrome\] chrome/$1.tovik: " "$e2e_log" || true; }
start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
}

start_product
wait_holds 15 '.surfaces["chrome/home.tovik"] == "markup"' "the home document"
e2e_wait_until 15 "the home's prompt" e2e_has_keyed homeGenerate
e2e_click_keyed homeSeeAll
route_is /projects "the home's See all projects to lead to the projects"
wait_holds 15 '.surfaces["chrome/projects.tovik"] == "markup"' "the projects document"
e2e_wait_until 15 "the projects' Open" e2e_has_keyed projectsOpen
e2e_click_keyed navSettings
route_is /settings "the sidebar's settings"
e2e_wait_until 15 "the settings on the account" e2e_has_keyed settingsSection-account
e2e_has_keyed createWorkspaceDialog && e2e_fail "the create dialog opened without being asked for"
e2e_click_keyed e2eCreateRoute
e2e_wait_until 15 "the settings on the workspaces" e2e_has_keyed settingsSection-workspaces
e2e_wait_until 15 "the create dialog" e2e_has_keyed createWorkspaceDialog
e2e_press Escape
e2e_wait_until 10 "Escape to close the dialog" no_dialog
e2e_click_keyed navHome
route_is /home "the sidebar's home"
e2e_stop_studio INT

# Blank documents: the native views and one line each.
printf '  \n' > "$shell/tovik/chrome/home.tovik"
printf '  \n' > "$shell/tovik/chrome/projects.tovik"
start_product
wait_holds 15 '.surfaces["chrome/home.tovik"] == "fallback"' "the blank home to give way to the native view"
e2e_wait_until 15 "the native home's prompt" e2e_has_keyed homePrompt
e2e_click_keyed homeSeeAll
route_is /projects "the native See all projects to lead to the projects"
wait_holds 15 '.surfaces["chrome/projects.tovik"] == "fallback"' "the blank projects to give way to the native page"
e2e_wait_until 15 "the native projects' search" e2e_has_keyed projectsSearch
for name in home projects; do
  [ "$(lines_of $name | wc -l)" -eq 1 ] || e2e_fail "the blank $name printed: $(lines_of $name)"
  grep -qF "пуст или не найден" <<< "$(lines_of $name)" || e2e_fail "the $name line is: $(lines_of $name)"
done
e2e_stop_studio INT
echo "The home, projects and settings screens passed: their documents from the sidebar, the settings' dialog route, and their native views."
