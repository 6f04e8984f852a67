#!/usr/bin/env bash
# A "tovik://open?path=" link on the real studio's command line asks, over the studio window,
# whether to open the folder it names: "Cancel" leaves the open project as it is, "Open" opens
# the named folder.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" open-link-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
# A link per start: a folder one window claimed is left to it for a few seconds.
linked="$e2e_work/linked site"
declined="$e2e_work/declined site"
cp -R "$e2e_source/examples/welcome" "$linked"
cp -R "$e2e_source/examples/welcome" "$declined"
link_to() { echo "tovik://open?path=$(e2e_url_encode "$1")"; }
question="Open the project from this link?"

# "x y" of the middle of a dialog button showing TEXT, once the question is on screen.
button_at() {
  e2e_found "text=$question" > /dev/null || return 1
  e2e_found "text=$1"
}
click_button() {
  local at
  e2e_wait_until 30 "the link's question with its \"$1\" button" button_at "$1"
  at=$(button_at "$1") || e2e_fail "the \"$1\" button went away"
  e2e_click ${at% *} ${at#* }
}
question_gone() { ! e2e_found "text=$question"; }
project_is() { e2e_state | jq -e --arg path "$1" '.projectPath == $path' > /dev/null; }

# Answered "Cancel": the question goes and the project the studio opened stays.
e2e_start_studio "$(link_to "$declined")"
click_button Cancel
e2e_wait_until 15 "the question to go after Cancel" question_gone
project_is "$e2e_project" || e2e_fail "Cancel changed the open project: $(e2e_state | jq -c .projectPath)"
e2e_stop_studio INT

# Answered "Open": the linked folder is the open project.
e2e_start_studio "$(link_to "$linked")"
click_button Open
e2e_wait_until 30 "the linked folder to open" project_is "$linked"
e2e_stop_studio INT
echo "A tovik://open link asked before anything opened; Cancel kept the project and Open opened the linked folder."
