#!/usr/bin/env bash
# Every visible control of the product window acts, driven as a new user would in the real
# studio: Help's categories and search narrow the articles and an article opens with its text;
# the bell lists a notification and "Mark all as read" clears it; the avatar opens the account
# menu, whose "Settings" leads there; Publications signed out asks to sign in and shows no
# error. The same in Russian: the studio's bars read Russian words, the preview toolbar keeps its
# buttons within reach, quick open stands on a backdrop and keeps its text, and the update
# channel asks first. A regular file named as the project says it is not a folder.
# With E2E_SHOTS set to a folder, pictures of the screens go there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" screens-act-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
export CLAUDE_BIN="$e2e_work/no-such-agent"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
shows() { e2e_found "text=$1" > /dev/null; }
hidden() { ! e2e_found "text=$1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
start_product() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "$e2e_source" && exec "$e2e_studio" "$@") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
  e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
  wait_holds 30 '.route == "/home"' "the window to open on /home"
}
start_product

echo "-- Help: a category narrows the articles, the search too, and an article opens"
e2e_wait_until 15 "the sidebar's Help" e2e_has_keyed navHelp
e2e_click_keyed navHelp
e2e_wait_until 15 "the help articles" e2e_has_keyed help-article-1
billing="Managing your subscription and billing"
brand="Setting up your first Brand Kit"
e2e_click_keyed help-category-Billing
e2e_wait_until 10 "the Billing category to narrow the articles" hidden "$brand"
shows "$billing" || e2e_fail "the Billing category hid its own article"
e2e_click_keyed help-category-Billing
e2e_wait_until 10 "a second tap to show every article" shows "$brand"
e2e_click_keyed helpSearch
e2e_type "brand kit"
e2e_wait_until 10 "the search to narrow the articles" hidden "$billing"
shows "$brand" || e2e_fail "the search hid the article it names"
e2e_has_keyed help-category-Billing && e2e_fail "the search kept a category it does not match"
e2e_click_keyed help-article-2
e2e_wait_until 10 "the article's text" e2e_has_keyed helpArticleBack
shows "Open Brand Kits in the sidebar and press Add Brand Kit. Name the kit; it opens in the kit editor, where you set its colours, fonts, spacing and logos, and press Save. A project takes the kit from its Design system tab, and the agent beside the editor can work on the kit with you." ||
  e2e_fail "the article opened without its text"
shot 01-help-article
e2e_click_keyed helpArticleBack
e2e_wait_until 10 "the way back to the articles" e2e_has_keyed help-article-2

echo "-- the bell lists the notifications; Mark all as read clears them"
e2e_hook "notifications.post&id=n1&title=Build%20finished&body=Shop%20is%20ready" | grep -q posted ||
  e2e_fail "the notification was not posted"
wait_holds 10 '.unread == 1' "one unread notification"
e2e_click_keyed topbarBell
e2e_wait_until 10 "the bell's list" e2e_has_keyed notification-n1
shows "Shop is ready" || e2e_fail "the bell's list does not show the notification's text"
shot 02-bell
e2e_click_keyed topbarReadAll
wait_holds 10 '.unread == 0' "Mark all as read to clear the notifications"
no_dot() { ! e2e_has_keyed topbarUnreadDot; }
e2e_wait_until 10 "the unread dot to go" no_dot

echo "-- the avatar opens the account menu"
e2e_click_keyed topbarAccount
e2e_wait_until 10 "the account menu" e2e_has_keyed topbarAccount-signin
for entry in "Sign in" "Register" "Settings" "Guest"; do shows "$entry" || e2e_fail "the account menu lacks \"$entry\""; done
shot 03-account-menu
e2e_click_keyed topbarAccount-settings
wait_holds 10 '.route == "/settings"' "the menu's Settings to lead there"
# The shortcuts are named in words, not by their ids. They stand below the account, theme, agent
# and update rows, so the page is scrolled down to them.
save_file_shown() { shows "Save file" || { e2e_wheel_down 760 500 3; false; }; }
e2e_wait_until 20 "the shortcuts named in words" save_file_shown
shows "editorSave" && e2e_fail "Settings names a shortcut by its id"

echo "-- Publications signed out asks to sign in"
e2e_click_keyed navPublications
wait_holds 15 '.route == "/publications"' "the publications"
e2e_wait_until 10 "the signed-out line" e2e_has_keyed publicationsSignedOut
shows "Sign in to see your publications." || e2e_fail "signed out, publications do not ask to sign in"
e2e_has_keyed publicationsError && e2e_fail "signed out, publications show an error"
e2e_stop_studio INT

echo "-- in Russian the studio's own bars speak Russian"
e2e_copy_example
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8
e2e_start_studio
e2e_wait_until 20 "the mode bar in Russian" shows "Дизайн"
for word in "Код" "Навыки" "История" "Экспорт" "Канал: стабильный" "+ Файл"; do
  shows "$word" || e2e_fail "the studio shows no \"$word\" in Russian"
done
for word in "Design" "Skills" "Export" "Channel: stable"; do
  shows "$word" && e2e_fail "the Russian studio still shows \"$word\""
done
# The mode bar's labels stay whole on one line in the narrow chat pane.
one_line() {
  e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")" | jq -e 'select(.found) | .h < 22' > /dev/null
}
for word in "Дизайн" "Код"; do one_line "$word" || e2e_fail "the mode bar breaks \"$word\" over lines"; done
shot 04-russian-studio
echo "-- the narrow preview toolbar keeps its restart and select buttons within reach"
inside_window() { e2e_hook studio.keys | jq -e --arg key "$1" 'any(.[]; .key == $key and .w > 0 and .x + .w <= 1280)' > /dev/null; }
if ! inside_window previewAction-restart; then
  inside_window previewToolbarMore || e2e_fail "neither the restart button nor the toolbar's menu is on screen"
  e2e_click_keyed previewToolbarMore
  e2e_wait_until 10 "the toolbar's menu" inside_window previewMore-restart
  inside_window previewMore-select || e2e_fail "the toolbar's menu has no select"
  # A click beside the menu closes it.
  e2e_click 640 400
  menu_closed() { ! inside_window previewMore-restart; }
  e2e_wait_until 10 "the toolbar's menu to close" menu_closed
fi
echo "-- quick open stands on a backdrop and keeps its text after an Enter with no rows"
e2e_key p control
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
e2e_wait_until 10 "the backdrop under quick open" e2e_has_keyed quickOpenBackdrop
e2e_wait_until 10 "the quick-open field to take text" e2e_ask "/type?text=zzqqxx"
e2e_key enter
e2e_poll 2 e2e_state_matches '"quickOpen":false' && e2e_fail "an Enter with no rows closed quick open"
e2e_key escape
e2e_wait_state 10 '"quickOpen":false' "Escape to close quick open"
echo "-- the terminal draws fixed cells and wraps where the pane ends"
at=$(e2e_found "text=Терминал") || e2e_fail "no terminal tab"
e2e_click ${at% *} ${at#* }
e2e_wait_until 15 "the terminal pane" e2e_has_keyed studio-terminal
e2e_click_keyed studio-terminal
pane_width=$(e2e_hook studio.keys | jq -r 'map(select(.key == "studio-terminal")) | first | .w')
expected=$(jq -n --argjson w "$pane_width" '(($w - 2 * 12) / 7.5) | floor')
shell_sees() {
  xdotool type --delay 20 "tput cols > cols.txt"
  xdotool key Return
  e2e_poll 3 e2e_file_holds "$e2e_project/cols.txt" "^$expected\$"
}
e2e_wait_until 30 "the shell to see the pane's $expected columns" shell_sees
echo "-- the update channel asks before it switches"
e2e_click_keyed topbar-channel
e2e_wait_until 10 "the channel's question" e2e_has_keyed topbarChannelAsk
[ -e "$HOME/.tovik/update-channel" ] && e2e_fail "the channel switched before the answer"
e2e_click_keyed topbar-channel-keep
e2e_wait_until 10 "Keep to leave the channel" e2e_has_keyed topbar-channel
[ -e "$HOME/.tovik/update-channel" ] && e2e_fail "Keep switched the channel"
e2e_click_keyed topbar-channel
e2e_wait_until 10 "the channel's question again" e2e_has_keyed topbar-channel-nightly
e2e_click_keyed topbar-channel-nightly
e2e_wait_file 10 "$HOME/.tovik/update-channel" '^nightly$' "the answer to switch to nightly"
e2e_stop_studio

echo "-- a broken project.json and a missing entry document say what is wrong in the problems"
problem_says() { e2e_state | jq -e --arg part "$1" 'any(.problems[]; .file == "project.json" and (.message | contains($part)))' > /dev/null; }
e2e_copy_example
printf '{"name": "welcome", "entry": ' > "$e2e_project/project.json"
e2e_start_studio
e2e_wait_until 20 "the problems to name the broken project.json" problem_says "project.json is not valid JSON"
e2e_stop_studio
e2e_copy_example
jq '.entry = "tovik/gone.tovik"' "$e2e_source/examples/welcome/project.json" > "$e2e_project/project.json"
e2e_start_studio
e2e_wait_until 20 "the problems to name the missing entry document" problem_says "“tovik/gone.tovik” named in project.json does not exist"
e2e_stop_studio

echo "-- a regular file named as the project says it is not a folder"
unset LANG LC_ALL
printf 'notes\n' > "$e2e_work/notes.txt"
start_product --open "$e2e_work/notes.txt"
wait_holds 20 '.unread == 1' "the notice that the file is not a folder"
e2e_click_keyed topbarBell
e2e_wait_until 10 "the notice in the bell's list" shows "Not a folder"
wait_holds 2 '.projectPath == null' "no project to open from a file"
e2e_stop_studio INT
echo "Help, the bell, the account menu and publications acted; the Russian studio spoke Russian and the channel asked first."
