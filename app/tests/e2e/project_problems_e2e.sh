#!/usr/bin/env bash
# What the studio says about a project it cannot use, under Xvfb at 1280x800 with a fresh HOME:
# "Open folder" given a regular file says "not a folder" and opens nothing; a project.json that
# does not parse and one whose entry document is missing each say what is wrong, in the
# problems list and in the preview.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" project-problems-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
shown() { e2e_found "text=$1" > /dev/null; }
wait_shown() { e2e_wait_until 30 "\"$1\" on screen" shown "$1"; }
# problem_message PATTERN: the message of the first problem matching the extended pattern.
problem_message() { e2e_state | jq -er --arg p "$1" 'first(.problems[]? | .message | select(test($p)))'; }

# 1. Open folder on a regular file: the studio's own folder dialog (no desktop portal here)
# refuses it and keeps the project that is open.
e2e_copy_example
opened=$e2e_project
e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
e2e_key p control
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
e2e_press ctrl+a BackSpace
xdotool type --delay 60 "/open folder"
sleep 0.5
e2e_press Return
e2e_wait_until 30 "the quick-open command to show the folder dialog" e2e_found "text=Open folder"
sleep 0.3
e2e_press ctrl+a BackSpace
xdotool type --delay 20 "$e2e_project/project.json"
e2e_press Return
wait_shown "not a folder"
shown "Open folder" || e2e_fail "the folder dialog closed on a file"
state_holds ".projectPath == \"$opened\"" || e2e_fail "the project changed after a file was chosen"
e2e_press Escape
e2e_stop_studio INT

# 2. A project.json that does not parse.
e2e_copy_example
printf '{"schemaVersion": 1, "entry": "tovik/main.tovik",\n' > "$e2e_project/project.json"
e2e_start_studio
e2e_wait_until 30 "project.json's problem in the problems list" problem_message '^project\.json cannot be read: .'
message=$(problem_message '^project\.json cannot be read: ')
wait_shown "$message"

e2e_stop_studio INT

# 3. An entry document that does not exist.
e2e_copy_example
jq -n '{schemaVersion: 1, entry: "tovik/missing.tovik"}' > "$e2e_project/project.json"
e2e_start_studio
missing="The entry document tovik/missing.tovik does not exist."
e2e_wait_until 30 "the missing entry in the problems list" problem_message "^${missing//./\\.}\$"
wait_shown "$missing"
e2e_stop_studio INT
echo "Not a folder, an unreadable project.json and a missing entry document are each said on screen."
