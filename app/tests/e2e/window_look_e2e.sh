#!/usr/bin/env bash
# The studio window as a new user meets it at 1280x800, under its own Xvfb, on a copy of the
# welcome example in a fresh HOME: the window manager's title names the project (UTF-8), the
# studio has the whole window and its code editor shows at least 80 columns, a divider dragged
# to a new place is there again after a restart, and Home then the rail's Studio link lead back
# to the studio. What the window shows is read through the debug control server's "studio.state".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" window-look-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
# A folder name outside ASCII: the title must reach the window manager as UTF-8.
mkdir -p "$HOME/projects"
mv "$e2e_project" "$HOME/projects/welcome-ö"
e2e_project="$HOME/projects/welcome-ö"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# studio EXPRESSION: the value of a jq expression over the studio state; fails on false or null.
studio() { e2e_state | jq -er "$1"; }
holds() { studio "$1" > /dev/null; }
start_studio() {
  e2e_start_studio
  e2e_wait_until 30 "the studio shell with its code editor" holds '.code.width > 0'
  sleep 1
}

start_studio

# 1. The title the window manager shows, as UTF-8, with the home folder as "~".
# xprop writes the bytes past ASCII in octal: \303\266 is "ö" in UTF-8.
title=$(xprop -id "$e2e_window" _NET_WM_NAME)
[ "$title" = '_NET_WM_NAME(UTF8_STRING) = "TOVIK: ~/projects/welcome-\303\266"' ] || e2e_fail "the window title is $title"

# 2. The studio has the whole window, and the code editor room for 80 columns.
holds '.panes.chat.x == 0' || e2e_fail "the chat pane does not start at the window's edge"
e2e_wait_until 60 "the code editor to show at least 80 columns" holds '.code.columns >= 80'
holds '(.code.x - .panes.inspector.x) | fabs <= 1' || e2e_fail "the code editor is not where its pane is"

# 3. The divider between the chat and the code, dragged 80 pixels to the right.
chat_width=$(studio '.panes.chat.width')
divider_x=$((chat_width + 4))
xdotool mousemove --window "$e2e_window" "$divider_x" 400 mousedown 1
for step in 1 2 3 4; do
  xdotool mousemove --window "$e2e_window" $((divider_x + step * 20)) 400
  sleep 0.1
done
xdotool mouseup 1
dragged=$((chat_width + 80))
e2e_wait_until 30 "the chat pane to follow the divider to $dragged" holds "(.panes.chat.width - $dragged) | fabs <= 2"
dragged=$(studio '.panes.chat.width')
e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"paneSizes"' "the divider's place to be saved with the project"
e2e_stop_studio INT
start_studio
holds ".panes.chat.width == $dragged" ||
  e2e_fail "after a restart the chat pane is $(studio '.panes.chat.width') wide, not $dragged"
[ "$(xprop -id "$e2e_window" _NET_WM_NAME)" = "$title" ] || e2e_fail "the title changed across a restart"

# 4. Home (the top bar's back button) shows the product's rail; its Studio link comes back.
e2e_click_keyed topbar-back
e2e_wait_until 30 "the back button to leave the studio" holds '.shell | not'
e2e_wait_until 15 "the rail's Studio link to show" e2e_has_keyed linkStudio
e2e_click_keyed linkStudio
e2e_wait_until 30 "the rail's Studio link to bring the studio back" holds '.shell == true and .panes.chat.x == 0'
holds ".panes.chat.width == $dragged" || e2e_fail "coming back moved the divider"

e2e_stop_studio INT
echo "The window passed: its title, 80 columns of code, a divider kept across a restart, Home and back."
