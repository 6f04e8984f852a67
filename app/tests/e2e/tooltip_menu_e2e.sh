#!/usr/bin/env bash
# A button's tooltip never covers the menu the button opened, in the real studio: the preview
# toolbar's device button shows its tooltip while the pointer rests on it; a click opens its menu
# of devices, and from then on no tooltip shows, neither at once (the tooltip once stayed drawn
# over the menu's first rows) nor while the pointer moves over the menu and back over the button
# under it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" tooltip-menu-e2e
e2e_start_xvfb 1280x800
e2e_copy_example '{"expandedPaths": ["", "tovik"], "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
export CLAUDE_BIN="$e2e_work/no-such-agent"
tooltip_shown() { e2e_has_keyed tooltip; }
no_tooltip() { ! tooltip_shown; }
menu_open() { e2e_found "text=Laptop (1280×800)" > /dev/null; }
menu_closed() { ! menu_open; }
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
pointer_at() { xdotool mousemove --window "$e2e_window" "$1" "$2"; }

e2e_start_studio
e2e_wait_until 60 "the preview toolbar's device button" e2e_has_keyed previewToolbarDevice
at=$(e2e_keyed previewToolbarDevice)
x=${at% *} y=${at#* }
echo "-- the tooltip shows while the pointer rests on the button"
# Entering from beside the button, as a hand would.
pointer_at $((x - 30)) $((y + 200))
pointer_at "$x" "$y"
e2e_wait_until 15 "the device button's tooltip" tooltip_shown
echo "-- a click opens the menu, and the tooltip is gone from over it"
xdotool click 1
e2e_wait_until 15 "the device menu to open" menu_open
no_tooltip || e2e_fail "the tooltip stays over the open menu: $(e2e_hook studio.keys | jq -c 'map(select(.key == "tooltip"))')"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS"; e2e_screenshot "$E2E_SHOTS/menu-open.png"; }
echo "-- moving over the menu and back over the button shows no tooltip while the menu is open"
at=$(e2e_found "text=Laptop (1280×800)")
for point in "${at% *} ${at#* }" "$((x + 1)) $((y + 1))" "$x $y"; do
  pointer_at $point
  # Read once the window has drawn what the move changed and has nothing more to animate.
  e2e_wait_until 15 "the window to settle after the move to $point" settled
  menu_open || e2e_fail "the menu closed by a move of the pointer"
  no_tooltip || e2e_fail "a tooltip shows over the open menu with the pointer at $point"
done
echo "-- Escape closes the menu"
e2e_press Escape
e2e_wait_until 10 "Escape to close the menu" menu_closed
e2e_stop_studio
echo "The device button's tooltip showed on a rest and was gone from over the menu the button opened."
