#!/usr/bin/env bash
# The composer's controls as a new user meets them, in the real window with real keys and clicks:
# the model and permission menus close on Escape, and letters typed while one is open stay out of
# the message box (they go there again once it is closed); with the HTTP agent picked and nothing
# set up, a click on the grey Send button does what Enter does: the message stays and the chat says
# why, with "Set up an agent". Both in English and in Russian.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-menus-send-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
unset TOVIK_MCP_TOKEN DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL LANGUAGE LC_ALL LC_MESSAGES
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" DEEPSEEK_BASE_URL="http://127.0.0.1:9"
mkdir -p "$HOME/.tovik"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
draft_is() { chat_holds ".draft == \"$1\""; }
menu_gone() { ! e2e_has_keyed "$1"; }

# menu_closes PICKER OPTION: a click opens the picker's menu over a box holding "hi"; letters go
# nowhere while it shows, Escape closes it and the next letter is the message box's again.
menu_closes() {
  e2e_click_keyed "$1"
  e2e_wait_until 10 "the menu of $1" e2e_has_keyed "$2"
  e2e_press a b
  e2e_wait_until 10 "the menu of $1 still open" e2e_has_keyed "$2"
  draft_is hi || e2e_fail "letters typed over the menu of $1 went into the box: $(e2e_state | jq -c .chat.draft)"
  e2e_press Escape
  e2e_wait_until 10 "Escape to close the menu of $1" menu_gone "$2"
  e2e_press x
  e2e_wait_until 10 "the box to take letters again after $1's menu" draft_is hix
  e2e_press BackSpace
  e2e_wait_until 10 "the box back to \"hi\"" draft_is hi
}

for language in en_US.UTF-8 ru_RU.UTF-8; do
  export LANG=$language
  echo "-- $language: the coding agent's model and permission menus close on Escape"
  printf 'claude\n' > "$HOME/.tovik/agent_backend"
  CLAUDE_BIN="$fake" e2e_start_studio
  e2e_wait_until 30 "the ready coding agent" chat_holds '.backend == "claude" and .modelStatus == "ready"'
  e2e_click_keyed chat.composer
  e2e_press h i
  e2e_wait_until 10 "the typed \"hi\"" draft_is hi
  menu_closes chat.model chat.model.option.opus
  menu_closes chat.permission chat.permission.option.plan
  e2e_stop_studio

  echo "-- $language: the grey Send button with the HTTP agent not set up says why"
  printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
  rm -f "$HOME/.tovik/deepseek.json"
  CLAUDE_BIN="$e2e_work/no-such-agent" e2e_start_studio
  e2e_wait_until 30 "the HTTP agent that cannot send" chat_holds '.backend == "deepseek" and .sendState == "blocked"'
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "Make the title bigger"
  e2e_wait_until 10 "the typed message" draft_is "Make the title bigger"
  e2e_click_keyed chat.send
  e2e_wait_until 10 "the reason the message did not go" e2e_has_keyed chat.setup.notice
  set_up="Set up an agent"
  [ "$language" = en_US.UTF-8 ] || set_up="Настроить агента"
  e2e_wait_until 10 "\"$set_up\" under the reason" e2e_found "text=$set_up"
  chat_holds '.draft == "Make the title bigger" and .heldForSetup and .rows == []' ||
    e2e_fail "the message left the box: $(e2e_state | jq -c '.chat | {draft, heldForSetup, rows}')"
  e2e_stop_studio
done
echo "The composer's menus closed on Escape and kept the letters out; the grey Send said why, in both languages."
