#!/usr/bin/env bash
# A project made from a template card in the Russian studio takes the name the card shows: "Use"
# on the blank template's card ("Пустой") opens the new project in the studio, and back home its
# Recent projects card and the Projects page name it "Пустой", nowhere "Blank".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" template-card-name
e2e_start_xvfb 1280x800
e2e_start_dbus
export CLAUDE_BIN="$e2e_work/no-such-agent" LANG=ru_RU.UTF-8
unset LANGUAGE LC_ALL LC_MESSAGES
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
texts_hold() { e2e_hook ui.texts | jq -e "$1" > /dev/null; }
named() { e2e_hook ui.texts | jq -c '[.texts[].text | select(test("Пустой|Blank"))]'; }
card=Пустой

e2e_start_product
wait_holds 30 '.route == "/home"' "the window to open on /home"

echo "-- \"Use\" on the blank template's card"
e2e_click_keyed navTemplates
wait_holds 15 '.route == "/templates"' "the templates"
e2e_wait_until 15 "the blank card to read \"$card\"" texts_hold "any(.texts[]; .text == \"$card\")"
e2e_click_keyed templateUse-blank
wait_holds 30 '.route == "/studio" and (.projectPath // "") != ""' "\"Use\" to open the new project in the studio"
project=$(e2e_state | jq -r .projectPath)

echo "-- home's Recent projects and the Projects page name it as the card did"
e2e_click_keyed topbar-back
wait_holds 30 '.route == "/home"' "the way back home"
e2e_wait_until 15 "the recent project's card" e2e_has_keyed "homeRecent-$project"
e2e_wait_until 15 "the recent card to read \"$card\"" texts_hold "any(.texts[]; .text == \"$card\")"
texts_hold 'any(.texts[]; .text | test("Blank")) | not' || e2e_fail "the home names it: $(named)"
e2e_click_keyed navProjects
wait_holds 15 '.route == "/projects"' "the projects"
e2e_wait_until 15 "the project's row to read \"$card\"" texts_hold "any(.texts[]; .text == \"$card\")"
texts_hold 'any(.texts[]; .text | test("Blank")) | not' || e2e_fail "the projects page names it: $(named)"
e2e_stop_studio INT
echo "The project made from the Russian card is \"$card\" in Recent projects and Projects."
