#!/usr/bin/env bash
# Texts a new user meets in a narrow pane are read whole at 1280x800, in English and in Russian,
# as the "ui.find" hook reports them (a text is cut when shortened, wider or higher than its box,
# or broken inside a word): the chat's title that no agent is there and the banner that
# generation is not; a chat code block's language label beside its copy button; the design-system
# tab's token names, and its reload button beside the count of saved data; and the light theme's
# path under the project's name in the files pane is read by the studio's contrast check, at
# 4.5:1 or more.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" readable-texts-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
unset TOVIK_MCP_TOKEN DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL LANGUAGE LC_ALL LC_MESSAGES
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" DEEPSEEK_BASE_URL="http://127.0.0.1:9"
export FAKE_CLAUDE_SCENARIO="$e2e_work/scenario.json"
printf '%s\n' '{"turns": [{"steps": [{"answer": "Here:\n\n```tovik\nText \"Hi\"\n```\n"}]}]}' > "$FAKE_CLAUDE_SCENARIO"
mkdir -p "$HOME/.tovik"
prefs="$HOME/.local/share/tovik/shared_preferences.json"
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
# found FIELD=VALUE: the finder's answer for a text or key shown in the window.
found() { e2e_ask "/hook?name=ui.find&${1%%=*}=$(e2e_url_encode "${1#*=}")"; }
shown() { found "$1" | jq -e '.found' > /dev/null; }
# whole FIELD=VALUE: the text shows, and shows whole.
whole() {
  e2e_wait_until 30 "\"${1#*=}\" on screen" shown "$1"
  found "$1" | jq -e '.cut == false' > /dev/null || e2e_fail "\"${1#*=}\" is cut ($LANG): $(found "$1")"
}
start() {
  printf '%s\n' "$1" > "$HOME/.tovik/agent_backend"
  CLAUDE_BIN="$2" e2e_start_studio
}

for language in en_US.UTF-8 ru_RU.UTF-8; do
  export LANG=$language
  ru() { [ "$language" = ru_RU.UTF-8 ]; }
  echo "-- $language: no coding agent: the chat's title says so whole"
  start claude "$e2e_work/no-such-agent"
  title="AI agent unavailable"
  ru && title="AI-агент недоступен"
  whole "text=$title"
  e2e_stop_studio

  echo "-- $language: the HTTP agent not set up: the banner's reason breaks between words"
  rm -f "$HOME/.tovik/deepseek.json"
  start deepseek "$e2e_work/no-such-agent"
  whole key=chat.credits.reason

  echo "-- $language: the design-system tab: token names and the reload button"
  e2e_click_keyed modeDesigner
  tab="Design system"
  ru && tab="Дизайн-система"
  e2e_wait_until 30 "the \"$tab\" tab" shown "text=$tab"
  at=$(e2e_found "text=$tab")
  e2e_click ${at% *} ${at#* }
  e2e_wait_state 30 '"rightTab":"designSystem"' "the design-system tab to open"
  for token in accentPressed backgroundActive backgroundElevated backgroundSurface; do whole "text=$token"; done
  reload=Reload
  ru && reload="Перезагрузить"
  whole "text=$reload"
  e2e_stop_studio

  echo "-- $language: a code block's language label beside its copy button"
  start claude "$fake"
  e2e_wait_until 30 "the ready coding agent" chat_holds '.modelStatus == "ready"'
  e2e_click_keyed chat.composer
  xdotool type --delay 30 "Show me"
  xdotool key Return
  e2e_wait_until 30 "the answer's code block" e2e_has_keyed chat.code.language
  whole key=chat.code.language
  found key=chat.code.language | jq -e '.lines == 1' > /dev/null || e2e_fail "the label takes lines: $(found key=chat.code.language)"
  e2e_stop_studio
done

echo "-- the light theme: the files pane's path is read, and reads 4.5:1 or more"
mkdir -p "$(dirname "$prefs")"
jq -n '{editorThemeMode: "light"}' > "$prefs"
e2e_copy_example
start deepseek "$e2e_work/no-such-agent"
path="${e2e_project/#$HOME/\~}"
e2e_wait_until 30 "the project's path in the files pane" shown "text=$path"
# read_path: the check's reading of the path, once it has one.
read_path() {
  e2e_ask "/hook?name=studio.contrast&text=$(e2e_url_encode "$path")" > "$e2e_work/path.json" &&
    jq -e '.read | length > 0' "$e2e_work/path.json" > /dev/null
}
e2e_wait_until 30 "the contrast check to read the path under the project's name" read_path
jq -e 'all(.read[]; .ratio >= 4.5)' "$e2e_work/path.json" > /dev/null ||
  e2e_fail "the path under the project's name reads below 4.5:1: $(cat "$e2e_work/path.json")"
e2e_stop_studio
echo "The texts read whole in both languages, and the light theme's path reads 4.5:1 or more."
