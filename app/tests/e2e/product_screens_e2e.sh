#!/usr/bin/env bash
# The product screens in the real studio under its own Xvfb, on a working copy of the interface
# project (TOVIK_SHELL_DIR): the sidebar reaches the help screen's document; the style library's
# document leads to the brand kits; the version history's document compares; and with a help
# document blank, unparsable, missing an import or holding only macros, the help screen shows its
# native page and the studio prints one "[chrome] " line with the reason; a live edit of the shown
# document takes over without freezing the window. A home prompt's agent turn that ends while the
# person is on another screen leaves a notice that leads back home.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" screens-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
# The HTTP agent answers from a local fake, which holds a "slowly" reply until it is released.
fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")
export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
export TOVIK_SHELL_DIR="$shell"
help_doc="$shell/tovik/chrome/help.tovik"
cp "$help_doc" "$e2e_work/help.tovik"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
route_is() { wait_holds 15 ".route == \"$1\"" "$2"; }
help_lines() { grep "^\[chrome\] chrome/help.tovik: " "$e2e_log" || true; }
has_help_lines() { test -n "$(help_lines)"; }
# The product window alone, without a project; it opens on /home.
start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
}
# The sidebar's Help, by a real click.
open_help() {
  e2e_wait_until 15 "the sidebar's help" e2e_has_keyed navHelp
  e2e_click_keyed navHelp
  route_is /help "the sidebar's Help to show /help"
}

start_product
# The home screen carries the home chat's composer; what is typed there is the home chat's draft.
e2e_wait_until 15 "the home composer under the home screen" e2e_has_keyed home.composer
e2e_click_keyed chat.composer
xdotool type --delay 30 "A notes app, slowly"
home_draft_is() { e2e_hook home.chat | jq -e --arg text "$1" '.composer.draft == $text' > /dev/null; }
e2e_wait_until 10 "the typed text to be the home chat's draft" home_draft_is "A notes app, slowly"
[ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/home-composer.png"; }
# Sent, the prompt starts a home session; the agent works on it while the person is elsewhere.
xdotool key Return
session_of() { e2e_hook home.chat | jq -r '.sessions[0].id // empty'; }
has_home_session() { test -n "$(session_of)"; }
e2e_wait_until 15 "the prompt to start a home session" has_home_session
session=$(session_of)
e2e_wait_until 20 "the agent to ask the API" grep -q '"/chat/completions"' "$e2e_work/fake.log"
open_help
wait_holds 5 '.unread == 0' "no notice while the agent works"
released=$(curl -s "http://127.0.0.1:$fake_port/release")
[ "$released" = '{"released":1}' ] || e2e_fail "the fake held no reply: $released"
# Its turn done, the session waits with the reply, and the person away from home is told.
session_holds() { e2e_hook home.chat | jq -e --arg id "$session" ".sessions[] | select(.id == \$id) | $1" > /dev/null; }
e2e_wait_until 20 "the session to wait with the agent's reply" \
  session_holds '.state == "waiting" and .lastReply == "Slow work done."'
wait_holds 15 '.unread == 1' "one notice of the finished turn"
e2e_click_keyed topbarBell
e2e_wait_until 15 "the notice in the bell's list" e2e_has_keyed "notification-$session"
e2e_click_keyed "notification-$session"
route_is /home "the notice to lead back to the home conversation"
wait_holds 10 '.unread == 0' "opening the notice to mark it read"
open_help
wait_holds 15 '.surfaces["chrome/help.tovik"] == "markup"' "the help document to show"
e2e_wait_until 15 "the document's heading" e2e_has_keyed helpHeading
# The topic chips sit in the contact form at the page's foot: a wheel turn down until one shows.
chip_shown() {
  e2e_has_keyed help-topicBilling && return 0
  e2e_wheel_down 700 400 3
  return 1
}
e2e_wait_until 15 "the document's Billing chip scrolled into view" chip_shown
e2e_click_keyed help-topicBilling
route_is /help "a topic chip to stay on the help screen"
[ -z "$(help_lines)" ] || e2e_fail "the sound help document printed: $(help_lines)"
# The style library has no destination of its own in the sidebar: its route, then its link.
e2e_ask "/go?route=/style-library" > /dev/null
route_is /style-library "the style library's route"
wait_holds 15 '.surfaces["chrome/style_library.tovik"] == "markup"' "the style library document to show"
e2e_wait_until 15 "the style library's link" e2e_has_keyed styleToBrandKits
e2e_click_keyed styleToBrandKits
route_is /brand-kits "\"Go to Brand Kits\" to lead to the brand kits"
# The version history is hidden from the sidebar too.
e2e_ask "/go?route=/version-history" > /dev/null
route_is /version-history "the version history's route"
wait_holds 15 '.surfaces["chrome/version_history.tovik"] == "markup"' "the version history document to show"
e2e_wait_until 15 "the version history's preview" e2e_has_keyed versionPreviewCard
e2e_click_keyed versionCompare
e2e_wait_until 15 "Compare to show the comparison" e2e_has_keyed versionFromId
e2e_has_keyed versionPreviewCard && e2e_fail "the preview still shows while comparing"
# A saved edit of a shown document takes over while the window stays live.
open_help
e2e_wait_until 15 "the document's heading before the edit" e2e_has_keyed helpHeading
sed -i 's/key: helpHeading /key: helpHeadingEdited /' "$help_doc"
# The interface starts again from its first route with the new generation.
route_is /home "the window to answer after the edit"
open_help
e2e_wait_until 20 "the edited heading to show" e2e_has_keyed helpHeadingEdited
e2e_stop_studio INT

# Each broken document: the native page and one line with its reason.
# (A document missing from the working copy is read from the installed interface instead.)
for kind in blank unparsable missing-import macros-only; do
  case $kind in
    blank) printf '  \n\t\n' > "$help_doc"; reason="пуст или не найден" ;;
    unparsable) printf 'Column\n  Anim duration: 1.5s\n' > "$help_doc"; reason="не разобрался: " ;;
    missing-import) printf 'import nowhere_to_be_found\nText "x"\n' > "$help_doc"
      reason='не найден импорт `chrome/nowhere_to_be_found`' ;;
    macros-only) printf '@Card\n  Text "c"\n' > "$help_doc"
      reason="в корне нечего рисовать — только макросы и импорты" ;;
  esac
  start_product
  open_help
  wait_holds 15 '.surfaces["chrome/help.tovik"] == "fallback"' "the $kind document to give way to the native page"
  e2e_wait_until 15 "the native page's search field ($kind)" e2e_has_keyed help-search
  e2e_has_keyed helpHeading && e2e_fail "the $kind document's heading shows"
  e2e_wait_until 10 "the [chrome] line of the $kind document" has_help_lines
  [ "$(help_lines | wc -l)" -eq 1 ] || e2e_fail "the $kind document printed: $(help_lines)"
  grep -qF -- "$reason" <<< "$(help_lines)" && grep -qF -- " — показан нативный экран" <<< "$(help_lines)" ||
    e2e_fail "the $kind line is: $(help_lines)"
  e2e_stop_studio INT
done

# Without the shell's documents the native sidebar and top bar carry the window.
cp "$e2e_work/help.tovik" "$help_doc"
printf '  \n' > "$shell/tovik/chrome/sidebar.tovik"
printf 'Column\n  Anim duration: 1.5s\n' > "$shell/tovik/chrome/topbar.tovik"
e2e_run=$((e2e_run + 1))
e2e_log="$e2e_work/studio-$e2e_run.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start (native shell)" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.surfaces["chrome/sidebar.tovik"] == "fallback" and .surfaces["chrome/topbar.tovik"] == "fallback"' \
  "the native sidebar and top bar to stand in for their documents"
e2e_wait_until 15 "the native switcher's call to sign in" e2e_has_keyed sidebar-native-cta
e2e_wait_until 15 "the native Settings tile" e2e_has_keyed nav-native/settings
e2e_click_keyed nav-native/settings
route_is /settings "the native Settings tile to lead to /settings"
e2e_click_keyed topbar-native-search
wait_holds 10 '.palette' "the native search field to open the palette"
e2e_press Escape
wait_holds 10 '.palette | not' "Escape to close the palette"
e2e_has_keyed topbar-native-account || e2e_fail "the native top bar has no account menu"
e2e_stop_studio INT
echo "The product screens passed: help and the style library from the window, help's native page for each broken document, and the native sidebar and top bar."
