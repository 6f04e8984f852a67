#!/usr/bin/env bash
# The home's "No AI agent is set up" and the top bar's model pill tell one agent state, in the
# real studio under Xvfb: with the HTTP agent picked and nobody signed in (it works on the
# account's credits) the pill says the AI is not set up and Generate's notice says no agent is set
# up; once the user's own key is given through the notice's set-up, the pill says the models are
# online and the notice is gone, before anything is generated. The same with the native top bar
# (its document left blank, as when it cannot be shown), in Russian.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" agent-state-one-source-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid=
stop_fake() { [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"; }
trap 'stop_fake; e2e_cleanup' EXIT
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")
unset DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL LANGUAGE LC_ALL LC_MESSAGES
export DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port" CLAUDE_BIN="$e2e_work/no-such-agent"
mkdir -p "$HOME/.tovik"
shows() { e2e_found "text=$1" > /dev/null; }
shot() { [ -z "${E2E_SHOTS:-}" ] || { mkdir -p "$E2E_SHOTS" && e2e_screenshot "$E2E_SHOTS/$1.png"; }; }

start_product() {
  e2e_start_product
  e2e_wait_until 30 "the home's prompt" e2e_has_keyed homePrompt
}
notice_shown() { e2e_has_keyed homeAgentSetup; }
notice_gone() { ! notice_shown; }
both_ready() { shows "$ready" && notice_gone; }

# one_state LANG NOT_SET_UP READY NAME: nothing set up, then the key given through the notice.
one_state() {
  export LANG=$1
  local not_set_up=$2 name=$4
  ready=$3
  rm -f "$HOME/.tovik/deepseek.json"
  printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
  start_product
  e2e_wait_until 20 "the pill's \"$not_set_up\"" shows "$not_set_up"
  shows "$ready" && e2e_fail "the pill says \"$ready\" while the agent on the account's credits has nobody signed in"
  e2e_click_keyed homePrompt
  xdotool type --delay 30 "Build a shop"
  e2e_click_keyed homeGenerate
  e2e_wait_until 10 "the home's notice that no agent is set up" notice_shown
  shows "$not_set_up" || e2e_fail "beside the notice the pill does not say \"$not_set_up\""
  shot "$name-not-set-up"
  e2e_click_keyed homeAgentSetUp
  e2e_wait_until 10 "the set-up over the home" e2e_has_keyed agentSetup.useHttp
  e2e_click_keyed agentSetup.key
  xdotool type --delay 30 "sk-one-state-e2e"
  e2e_click_keyed agentSetup.useHttp
  e2e_wait_until 20 "the pill's \"$ready\" and the notice gone together (notice shown: $(notice_shown && echo yes || echo no))" both_ready
  shows "$not_set_up" && e2e_fail "the pill still says \"$not_set_up\" once the agent is set up"
  shot "$name-set-up"
  e2e_stop_studio
}

echo "-- the shipped top bar, in English"
one_state en_US.UTF-8 "AI not set up" "All models online" markup

echo "-- the native top bar, in Russian"
shell="$e2e_work/native-topbar-shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
printf '  \n' > "$shell/tovik/chrome/topbar.tovik"
export TOVIK_SHELL_DIR="$shell"
one_state ru_RU.UTF-8 "AI не настроен" "Все модели онлайн" native
echo "The top bar's pill and the home's notice told one agent state before and after the set-up."
