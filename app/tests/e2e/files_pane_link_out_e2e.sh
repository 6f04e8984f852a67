#!/usr/bin/env bash
# A cloned project whose "data" folder is a link to the home folder: the files pane of the real
# studio does not list it (nor what lies in the home folder), while a link to a folder of the
# project itself is listed.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" files-pane-link-out-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
rm -rf "$e2e_project/data"
printf 'secret\n' > "$HOME/secret-in-home.txt"
ln -s "$HOME" "$e2e_project/data"
ln -s "$e2e_project/tovik" "$e2e_project/screens"
e2e_start_studio
e2e_wait_until 30 "the files pane to list the project's own link" e2e_file_row_at screens
e2e_file_row_at tovik > /dev/null || e2e_fail "the files pane does not list tovik"
if e2e_file_row_at data > /dev/null; then e2e_fail "the files pane lists the link out of the project"; fi
e2e_stop_studio
echo "PASS"
