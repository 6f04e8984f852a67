#!/usr/bin/env bash
# The product window in the real studio under its own Xvfb and session bus: it opens on "/home"
# with the sidebar and top bar documents; the sidebar reaches each screen; Control+K, "stg" and
# Enter land on the settings and Escape closes an open palette; the theme toggle re-themes the
# documents; a posted notification shows its dot and, opened, runs its action; "system" follows
# a fake desktop portal; a shortcut captured in the key map (Escape first cancels) is stored and
# works in the studio after a restart, whose top bar shows the product's logo; the studio's Back
# returns to "/home".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" product-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
prefs="$HOME/.local/share/tovik/shared_preferences.json"

# The desktop prefers dark until the script says otherwise.
scheme="$e2e_work/color-scheme"
echo 1 > "$scheme"
"$e2e_build/product_ui/fake_appearance_portal" "$scheme" > "$e2e_work/portal.log" 2>&1 &
portal_pid=$!
trap 'e2e_stop_pid "$portal_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the fake portal to own its name" grep -q ready "$e2e_work/portal.log"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
route_is() { wait_holds 15 ".route == \"$1\"" "$2"; }
no_unread_dot() { ! e2e_has_keyed topbarUnreadDot; }
# The window's picture holds a large white surface (the light sidebar).
light_documents() {
  e2e_ask "/screenshot?pr=1" > "$e2e_work/light.png" &&
    python3 "$e2e_source/app/tests/e2e/png_colour_count.py" "$e2e_work/light.png" FFFFFF 20000
}

e2e_start_product
wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup" and .surfaces["chrome/topbar.tovik"] == "markup"' \
  "the window to open on /home with the sidebar and top bar documents"
wait_holds 10 '.themeMode == "dark" and .isDark' "the theme to be dark by default"

# The sidebar reaches each screen, by real clicks.
for pair in navProjects:/projects navTemplates:/templates navBrandKits:/brand-kits navPublications:/publications \
            navSettings:/settings navHelp:/help navHome:/home; do
  e2e_wait_until 15 "the sidebar's ${pair%%:*}" e2e_has_keyed "${pair%%:*}"
  e2e_click_keyed "${pair%%:*}"
  route_is "${pair#*:}" "the sidebar's ${pair%%:*} to show ${pair#*:}"
done

# Control+K opens the palette; its filter takes "stg" and Enter runs the settings row.
e2e_press ctrl+k
wait_holds 15 '.palette and .surfaces["chrome/components/command_palette.tovik"] == "markup"' "Control+K to open the palette"
e2e_wait_until 15 "the palette's field to take text" e2e_ask "/type?text=stg"
wait_holds 10 '.paletteRows == ["Settings"]' "\"stg\" to leave only the settings row"
e2e_press Return
route_is /settings "Enter to land on the settings"
wait_holds 10 '.palette | not' "the palette to close after its row ran"
e2e_press ctrl+k
wait_holds 15 '.palette' "Control+K to open the palette again"
e2e_press Escape
wait_holds 10 '.palette | not' "Escape to close the palette"

# The theme toggle of the top bar re-themes the documents: the sidebar's surface turns white.
e2e_screenshot "$e2e_work/dark.png"
python3 "$e2e_source/app/tests/e2e/png_colour_count.py" "$e2e_work/dark.png" 1E2240 20000 ||
  e2e_fail "the dark sidebar is not drawn in its dark surface colour"
e2e_click_keyed topbarTheme
wait_holds 10 '.themeMode == "light" and (.isDark | not)' "the toggle to choose light"
e2e_wait_until 15 "the documents to turn light" light_documents
e2e_wait_file 10 "$prefs" '"editorThemeMode": *"light"' "the light theme to be stored"

# A notification shows its dot; opening it marks it read and runs its own action.
e2e_has_keyed topbarUnreadDot && e2e_fail "an unread dot shows before any notification"
e2e_hook "notifications.post&id=n1&title=Build%20finished&action=set-theme%3Adark" | grep -q posted ||
  e2e_fail "the notification was not posted"
e2e_wait_until 15 "the unread dot to show" e2e_has_keyed topbarUnreadDot
wait_holds 5 '.unread == 1' "one unread notification"
e2e_click_keyed topbarBell
e2e_wait_until 15 "the notification in the bell's list" e2e_has_keyed notification-n1
e2e_click_keyed notification-n1
wait_holds 10 '.unread == 0 and .themeMode == "dark"' "opening the notification to mark it read and run its action"
e2e_wait_until 10 "the dot to go" no_unread_dot

# "system" follows the desktop portal, and its change signal.
e2e_click_keyed themeSystem
wait_holds 10 '.themeMode == "system" and .isDark' "\"system\" to follow the portal's dark preference"
echo 2 > "$scheme"
kill -HUP "$portal_pid"
wait_holds 10 '.themeMode == "system" and (.isDark | not)' "\"system\" to follow the portal's change to light"
e2e_click_keyed themeDark
wait_holds 10 '.themeMode == "dark"' "the settings' Dark to choose dark"

# The settings also tell the interface revision in use.
e2e_wait_until 15 "the settings to show the interface revision" e2e_has_keyed appUpdateRevision

# The settings name the account, and offer the agent's back ends: a click switches to another.
e2e_wait_until 15 "the settings to tell that nobody is signed in" e2e_has_keyed settingsAccountSignedOut
e2e_wait_until 15 "the settings to offer the agent's back ends" e2e_has_keyed agentBackends
other=$(e2e_hook studio.keys | jq -r '[.[] | .key | select(test("^agent-backend-[a-z]+$"))] | last')
[ -n "$other" ] && [ "$other" != null ] || e2e_fail "no back end is offered"
e2e_click_keyed "$other"
e2e_wait_until 15 "the chosen back end to be marked active" e2e_has_keyed "agent-backend-label-${other#agent-backend-}-active"
e2e_wait_state 10 "\"active\":\"${other#agent-backend-}\"" "the agent to switch to the chosen back end"

# The key map: Change on quick open waits for keys; Escape gives up; then Control+Shift+K is kept.
e2e_wait_until 15 "the key map's row for quick open" e2e_has_keyed keymap-capture-search
e2e_click_keyed keymap-capture-search
wait_holds 10 '.capturing == "search"' "Change to start capturing"
e2e_press Escape
wait_holds 10 '.capturing == ""' "Escape to cancel the capture"
wait_holds 5 '.route == "/settings" and (.palette | not)' "Escape during the capture to reach nothing else"
e2e_click_keyed keymap-capture-search
wait_holds 10 '.capturing == "search"' "Change to capture again"
e2e_press ctrl+shift+k
wait_holds 10 '.capturing == ""' "the stroke to end the capture"
e2e_wait_file 10 "$prefs" 'mod\+shift\+k' "the new stroke to be stored"
jq -e '.editorKeymap | fromjson | .search == "mod+shift+k"' "$prefs" > /dev/null ||
  e2e_fail "the stored key map is $(jq -c .editorKeymap "$prefs")"
e2e_stop_studio INT

# After a restart on the project, the studio's quick open answers to the captured stroke.
e2e_start_studio
e2e_press ctrl+shift+k
e2e_wait_state 15 '"quickOpen":true' "Control+Shift+K to open quick open after the restart"
e2e_press Escape
e2e_wait_state 10 '"quickOpen":false' "Escape to close quick open"

# The studio's top bar document shows the product's logo with its chip in the "editor-logo" island, 20 high.
wait_holds 15 '.surfaces["chrome/studio_header.tovik"] == "markup"' "the studio's top bar document"
logo_island() {
  e2e_hook studio.keys | jq -e 'map(select(.key == "topbar-logo" and .w > 20)) | first | .h == 20' > /dev/null
}
e2e_wait_until 15 "the top bar's logo island 20 pixels high" logo_island

# The studio's Back returns to the product window's home.
e2e_click_keyed topbar-back
route_is /home "the studio's Back to return to /home"
wait_holds 15 '.surfaces["chrome/sidebar.tovik"] == "markup"' "the sidebar to show again"
e2e_stop_studio INT
echo "The product window passed: its screens, the palette, the theme, a notification, the system's appearance, a captured shortcut across a restart and the way back."
