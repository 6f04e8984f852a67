#!/usr/bin/env bash
# The projects screen's toolbar and "New project", in the real studio under Xvfb, in English and
# in Russian: the sort menu orders the projects, the search narrows them by name (the count stays
# the whole list's), the type pills show the chosen type ("All" clears it, a second tap on a type
# too), and "New project" opens its dialog, which its close icon, "Cancel", "Create", the scrim
# and Escape close, opening again with an empty name and the first type chosen.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" projects-toolbar-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
shows() { e2e_found "text=$1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }

# Three recent projects, the newest first: the catalogue's own order, and the date order's while
# none of them carries a date.
mkdir -p "$HOME/.tovik"
now=$(($(date +%s) * 1000))
for name in zeta Alpha mid; do
  cp -R "$e2e_source/examples/welcome" "$e2e_work/$name"
  jq --arg name "$name" '.title = $name' "$e2e_source/examples/welcome/project.json" > "$e2e_work/$name/project.json"
done
jq -n --arg w "$e2e_work" --argjson now "$now" '{version: 1, projects: [
  {path: "\($w)/zeta", openedAt: $now}, {path: "\($w)/Alpha", openedAt: ($now - 60000)},
  {path: "\($w)/mid", openedAt: ($now - 120000)}]}' > "$HOME/.tovik/projects.json"

start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
}

# The shown projects' folder names, top to bottom.
rows_order() {
  e2e_hook studio.keys | jq -r --arg w "$e2e_work/" '[.[] | select(.key | startswith("projectRow-")) |
    select(.w > 0 and .h > 0)] | unique_by(.key) | sort_by(.y) | map(.key | ltrimstr("projectRow-") |
    ltrimstr($w)) | join(" ")'
}
order_is() { [ "$(rows_order)" = "$1" ]; }
wait_order() { e2e_wait_until 15 "$2 (shown: $(rows_order))" order_is "$1"; }
dialog_open() { e2e_has_keyed projectsNewDialog; }
dialog_closed() { ! dialog_open; }
open_dialog() {
  e2e_click_keyed projectsNew
  e2e_wait_until 15 "\"New project\" to open its dialog" dialog_open
}
pick_sort() {
  e2e_click_keyed projectsSort
  e2e_wait_until 15 "the sort menu to open" e2e_has_keyed "projectsSort-$1"
  e2e_click_keyed "projectsSort-$1"
  e2e_wait_until 15 "the sort button to show the $1 order" e2e_has_keyed "projectsSortShown-$1"
}
pill_active() { e2e_has_keyed "projectsKind-$1-active"; }
only_pill_active() {
  local pill
  for pill in all ui carousel; do
    if [ "$pill" = "$1" ]; then pill_active "$pill" || return 1; else ! pill_active "$pill" || return 1; fi
  done
}
tap_pill() {
  e2e_click_keyed "projectsKind-$1$(pill_active "$1" && echo -active)"
  e2e_wait_until 10 "the $1 pill's tap to leave \"$2\" alone active" only_pill_active "$2"
}

# The name field shows its hint while it is empty.
name_empty() { shows "$hint"; }
name_filled() { ! name_empty; }

# screen LANG NEW SORT ALL HINT: the toolbar and the dialog, with the texts of LANG.
screen() {
  export LANG=$1
  hint=$5
  start_product
  e2e_click_keyed navProjects
  wait_holds 15 '.route == "/projects" and .surfaces["chrome/projects.tovik"] == "markup"' "the projects document"
  wait_order "zeta Alpha mid" "the three recent projects, newest first"
  for text in "$2" "$3" "$4"; do shows "$text" || e2e_fail "the projects screen does not show \"$text\""; done
  e2e_has_keyed projectsCount-3 || e2e_fail "the badge does not count three projects"
  shot "projects-$1"

  echo "-- the sort menu orders the projects"
  pick_sort name
  wait_order "Alpha mid zeta" "the name order"
  pick_sort usage
  wait_order "zeta Alpha mid" "the catalogue's order"
  pick_sort date
  wait_order "zeta Alpha mid" "the date order"
  pick_sort date

  echo "-- the search narrows by name, whatever the case"
  e2e_click_keyed projectsSearch
  e2e_press A L P
  wait_order "Alpha" "the search \"ALP\" to leave Alpha alone"
  e2e_has_keyed projectsCount-3 || e2e_fail "the badge counts the search's projects, not all of them"
  e2e_press BackSpace BackSpace BackSpace
  wait_order "zeta Alpha mid" "an empty search to show every project"
  e2e_press q q q
  e2e_wait_until 15 "a search that finds nothing to say so" e2e_has_keyed projectsEmpty
  e2e_press BackSpace BackSpace BackSpace
  wait_order "zeta Alpha mid" "the projects after the search was cleared"

  echo "-- the type pills"
  only_pill_active all || e2e_fail "\"All\" is not the one active pill at first"
  tap_pill ui ui
  tap_pill ui all
  tap_pill carousel carousel
  tap_pill ui ui
  tap_pill all all

  echo "-- New project and its dialog"
  open_dialog
  e2e_has_keyed projectsNewKind-ui-chosen || e2e_fail "the dialog does not start on the UI type"
  e2e_wait_until 10 "the empty name field's hint" name_empty
  e2e_click_keyed projectsNewName
  xdotool type --delay 30 "Dashboard one"
  e2e_wait_until 10 "the name field to take the name" name_filled
  e2e_click_keyed projectsNewKind-carousel
  e2e_wait_until 10 "the carousel type to be chosen" e2e_has_keyed projectsNewKind-carousel-chosen
  shot "new-project-$1"
  e2e_click_keyed projectsNewCancel
  e2e_wait_until 10 "\"Cancel\" to close the dialog" dialog_closed
  open_dialog
  e2e_wait_until 10 "the dialog to open again with an empty name" name_empty
  e2e_has_keyed projectsNewKind-ui-chosen || e2e_fail "the dialog opened again without the UI type chosen"
  e2e_click_keyed projectsNewClose
  e2e_wait_until 10 "the close icon to close the dialog" dialog_closed
  open_dialog
  e2e_click_keyed projectsNewCreate
  e2e_wait_until 10 "\"Create\" to close the dialog" dialog_closed
  open_dialog
  e2e_click 20 780
  e2e_wait_until 10 "a click on the scrim to close the dialog" dialog_closed
  open_dialog
  e2e_press Escape
  e2e_wait_until 10 "Escape to close the dialog" dialog_closed
  e2e_stop_studio
}

screen en_US.UTF-8 "New project" "Sort:" "All" "e.g. Analytics Dashboard"
screen ru_RU.UTF-8 "Новый проект" "Сортировка:" "Все" "Например: Дашборд аналитики"
echo "The projects screen sorts, searches, shows the chosen type and opens and closes its new-project dialog, in English and Russian."
