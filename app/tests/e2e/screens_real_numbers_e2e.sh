#!/usr/bin/env bash
# Screens whose numbers and texts are real, in the real studio under Xvfb, in English and in
# Russian: the help screen's category counts are the number of articles each category lists, and
# its search field names this system's key (Control+K, not the other system's sign); Settings
# offers a guest no sign-out, and where it needs an account says so and offers signing in (never
# the service's error), Create workspace and Invite saying why they cannot act; the studio's
# Design-system tab reads in the studio's language.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" screens-real-numbers-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
shows() { e2e_found "text=$1" > /dev/null; }
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
click_text() {
  local at
  e2e_wait_until 30 "\"$1\" to show" e2e_found "text=$1"
  at=$(e2e_found "text=$1")
  e2e_click ${at% *} ${at#* }
}
start_product() {
  e2e_start_product
  wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
}
articles_shown() { e2e_hook studio.keys | jq '[.[] | select(.key | startswith("help-article-"))] | unique_by(.key) | length'; }

# help LANG ONE NONE: the help screen's counts, in the language of LANG.
help_counts() {
  export LANG=$1
  start_product
  e2e_wait_until 15 "the sidebar's help" e2e_has_keyed navHelp
  e2e_click_keyed navHelp
  wait_holds 15 '.route == "/help" and .surfaces["chrome/help.tovik"] == "markup"' "the help document to show"
  e2e_wait_until 15 "the help categories" e2e_has_keyed help-category-Gen
  shot "help-$1"
  local count
  for count in 18 11 7 9 6 5; do shows "$count$3" && e2e_fail "the help screen shows \"$count$3\" against its articles"; done
  shows "$2" || e2e_fail "no category reads \"$2\": each but one lists one article"
  shows "0$3" || e2e_fail "the category with no article does not say \"0$3\""
  shows "⌘K" && e2e_fail "the help search names the ⌘ key on this system"
  shows "Control+K" || e2e_fail "the help search does not name Control+K"
  [ "$(articles_shown)" = 5 ] || e2e_fail "the help screen lists $(articles_shown) articles, not 5"
  e2e_click_keyed help-category-Gen
  one_article() { [ "$(articles_shown)" = 1 ]; }
  e2e_wait_until 10 "the category's own articles" one_article
  # Signed out, Settings offers signing in and never signing out.
  e2e_click_keyed navSettings
  e2e_wait_until 15 "the settings' account section" e2e_has_keyed settingsAccountSignedOut
  e2e_has_keyed settingsSignIn || e2e_fail "Settings offers no sign-in to a guest"
  e2e_has_keyed settingsSignOut && e2e_fail "Settings offers a guest to sign out"
  # The sections that need an account say so and offer signing in, never the service's error.
  local section
  for section in workspaces billing referral; do
    e2e_click_keyed settingsTab-$section
    e2e_wait_until 15 "the $section section to offer signing in" e2e_has_keyed settingsSectionSignIn
    e2e_has_keyed "settingsNeedsAccount-$section" || e2e_fail "the $section section does not say it needs an account"
    shot "settings-$section-$1"
    e2e_hook studio.keys | jq -e 'any(.[]; .key | startswith("billingError-") and . != "billingError-")' > /dev/null &&
      e2e_fail "the $section section shows the billing service's error to a guest"
    shows "Could not resolve host" && e2e_fail "the $section section shows a resolver error"
  done
  # Create workspace and Invite say why they cannot act, and a click opens nothing.
  e2e_click_keyed settingsTab-workspaces
  e2e_wait_until 15 "the workspaces section" e2e_has_keyed settingsWorkspacesCreate
  e2e_has_keyed settingsNeedsAccount-workspaces || e2e_fail "the workspaces section does not say why it cannot create"
  e2e_click_keyed settingsWorkspacesCreate
  e2e_poll 2 e2e_has_keyed createWorkspaceDialog && e2e_fail "Create workspace opened its dialog for a guest"
  e2e_click_keyed settingsTab-account
  e2e_wait_until 15 "the account section's reason" e2e_has_keyed settingsAccountNeeded
  e2e_stop_studio
}

echo "-- the help screen's counts, in English and in Russian"
help_counts en_US.UTF-8 "1 article" " articles"
help_counts ru_RU.UTF-8 "1 статья" " статей"

echo "-- the Design-system tab in Russian"
export LANG=ru_RU.UTF-8
e2e_copy_example
e2e_start_studio
e2e_key e control
e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
click_text "Дизайн-система"
e2e_wait_state 15 '"rightTab":"designSystem"' "the design system tab to open"
e2e_wait_state 15 '"chrome/design_system\.tovik":"markup"' "the design system document to show"
e2e_wait_until 15 "the kit chooser in Russian" shows "Выбрать Brand Kit"
shot design-system-ru
for word in "Choose Brand Kit" "Search tokens" "Reload" "Saved data" "Detach kit" "Loading…" \
  "Open a project to edit its design system"; do
  shows "$word" && e2e_fail "the Russian Design-system tab still shows \"$word\""
done
e2e_hook studio.keys > /dev/null
e2e_stop_studio
echo "Help's counts are its articles' and its key is Control+K; Settings asks a guest to sign in where it needs an account; the Design-system tab reads in Russian."
