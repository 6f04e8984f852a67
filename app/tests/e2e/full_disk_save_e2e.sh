#!/usr/bin/env bash
# A full disk on Control+S is said in plain words. Under Xvfb, the example project sits on a small
# file system of its own (a tmpfs in a mount namespace of the studio's own), filled to the last
# block: a letter typed into main.tovik and Control+S keep the edit in the editor, and the studio
# says that the disk is full, that the edit is kept, and to free space.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" full-disk-save
e2e_start_xvfb 1280x800
e2e_copy_example '{"openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
# The project moves onto a 2 MiB file system at its own path, which its files and a filler then
# fill, before the studio starts in the same namespace.
mv "$e2e_project" "$e2e_work/project-files"
mkdir "$e2e_project"
e2e_studio_prefix=(unshare -m sh -c '
  mount -t tmpfs -o size=2m tmpfs "$0" && cp -R "$1"/. "$0" &&
  { dd if=/dev/zero of="$0/.filler" bs=4096 2> /dev/null || true; } && shift && exec "$@"'
  "$e2e_project" "$e2e_work/project-files")

e2e_start_studio
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to be restored in its tab"
e2e_quick_open_line 1
e2e_press End
e2e_type "Q"
e2e_wait_state 20 '"dirty":true' "the typed letter to reach the buffer"
e2e_press ctrl+s
said() { e2e_state | jq -e '.notice // "" | test("main.tovik could not be saved: the disk is full. Your edit is kept in the editor — free some space on the disk and save again.")' > /dev/null; }
e2e_wait_until 30 "the studio to say that the disk is full" said
e2e_state | jq -e '.saveState == "error"' > /dev/null || e2e_fail "the failed save is not shown as one"
e2e_state_matches '"dirty":true' || e2e_fail "the edit was not kept in the editor"
e2e_stop_studio INT
echo "PASS"
