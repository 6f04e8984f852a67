#!/usr/bin/env bash
# The studio on a Russian system, in the real program under Xvfb: the chat's context chip, the top
# bar's save state, the right panel's tree and inspector beside the running app, and edit mode's
# layers and properties read in Russian, with none of their English texts left; the agent set-up
# dialog, opened from the chat after a held message took the focus away, closes with Escape.
# With E2E_SHOTS set to a folder, pictures of the steps go there.
#   russian_studio_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" russian-studio-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=ru_RU.UTF-8

e2e_copy_example
# A configuration to preview in design mode, so that no tab needs to be open.
jq '. + {configurations: [{name: "phone", target: "android", kind: "app"}]}' "$e2e_project/project.json" \
  > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
# No coding agent on this machine: the chat offers the set-up.
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
export CLAUDE_BIN="$e2e_work/no-such-agent"

shows() { e2e_found "text=$1" > /dev/null; }
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }
no_english() {
  local word
  for word in "$@"; do shows "$word" && e2e_fail "the Russian studio still shows \"$word\""; done
  return 0
}
action() {
  e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"
}
open_right_tab() {
  e2e_wait_until 15 "the right panel's tab \"$1\"" shows "$1"
  local at
  at=$(e2e_found "text=$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio

echo "-- the chat's context chip and the top bar's save state"
e2e_wait_until 30 "the preview-source chip in Russian" shows "Активная вкладка · Адаптивный"
chat_holds 'any(.contextChips[]; .kind == "previewSource" and .label == "Активная вкладка · Адаптивный")' ||
  e2e_fail "the chip row is not in Russian: $(e2e_state | jq -c '.chat.contextChips')"
e2e_wait_until 10 "the save state in Russian" shows "без изменений"
no_english "Active tab · Responsive" "idle"
shot 01-russian-chat

echo "-- Escape closes the set-up dialog after a held message left the focus nowhere"
e2e_wait_until 30 "the chat on the coding agent that is not there" chat_holds '.modelStatus == "error"'
e2e_click_keyed chat.composer
xdotool type --delay 30 "Make the title bigger"
xdotool key Return
e2e_wait_until 10 "the held message's notice" e2e_has_keyed chat.setup.notice
e2e_click_keyed chat.setup.link
e2e_wait_until 10 "the set-up dialog" e2e_has_keyed agentSetup.useHttp
shows "Настройка AI-агента" || e2e_fail "the set-up dialog is not in Russian"
e2e_press Escape
setup_gone() { ! e2e_has_keyed agentSetup.useHttp; }
e2e_wait_until 10 "Escape to close the set-up dialog" setup_gone
chat_holds '.draft == "Make the title bigger"' || e2e_fail "closing the set-up lost the held message"
echo "-- and after the banner's own link"
at=$(e2e_found "text=Как настроить →") || e2e_fail "no set-up link on the banner"
e2e_click ${at% *} ${at#* }
e2e_wait_until 10 "the set-up dialog from the banner" e2e_has_keyed agentSetup.useHttp
e2e_press Escape
e2e_wait_until 10 "Escape to close the set-up dialog again" setup_gone

echo "-- the right panel beside the running app: the element tree and the inspector"
action preview:source:phone
e2e_key e control
e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "the preview to show the page"
open_right_tab "Слои"
e2e_wait_until 15 "the element tree's title in Russian" shows "Дерево"
no_english "Tree" "(nothing rendered)"
open_right_tab "Свойства"
for word in "Инспектор" "Переменные" "Сохранённые данные"; do
  e2e_wait_until 15 "the inspector's \"$word\"" shows "$word"
done
no_english "Inspector" "Variables" "Saved data" "(no @-variables)"
shot 02-russian-inspector

echo "-- edit mode's properties and layers"
action preview:mode:edit
e2e_wait_preview 30 '.editMode == true' "edit mode"
e2e_wait_until 30 "the properties page's hint in Russian" shows "Выберите элемент в превью"
no_english "Select an element in the preview"
# The layers page lists the board's elements; its hint for an empty board shares the text above.
open_right_tab "Слои"
e2e_wait_state 15 '"rightTab":"layers"' "the layers page"
no_english "Select an element in the preview"
shot 03-russian-layers
e2e_stop_studio
echo "The Russian studio showed its chip, save state, tree, inspector and edit pages in Russian; Escape closed the set-up."
