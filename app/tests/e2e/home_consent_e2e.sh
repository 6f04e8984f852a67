#!/usr/bin/env bash
# A consent card in the home screen's conversation is answered there. With no project open, the
# HTTP agent (a local fake of its API) asks run_shell for a command in the home conversation's
# folder; the home panel shows the card. "Decline" tells the model the person declined and nothing
# runs; the next card's "Always allow this command in this project" runs it.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" home-consent
e2e_start_xvfb 1280x800
e2e_start_dbus
trap e2e_cleanup EXIT
e2e_start_fake_http_agent
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
unset LANGUAGE LC_ALL LC_MESSAGES TOVIK_SHELL_DIR
export LANG=en_US.UTF-8

marker="$e2e_work/ran"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
home_holds() { e2e_hook home.chat | jq -e "$1" > /dev/null; }
told_model() { grep -q -- "$1" <<< "$(grep '"role":"tool"' "$e2e_work/fake.log" | tail -1)"; }
ran_times() { if [ -f "$marker" ]; then wc -l < "$marker"; else echo 0; fi; }
ran_is() { [ "$(ran_times)" -eq "$1" ]; }
asked_times() { [ "$(grep -c "shell: echo ran" "$e2e_work/fake.log" || true)" -ge "$1" ]; }
shown_after_wheel_down() {
  if e2e_has_keyed "$1"; then return 0; fi
  e2e_wheel_down 756 300 3
  return 1
}
send_home() {
  e2e_click_keyed chat.composer
  xdotool type --delay 20 "$1"
  e2e_wait_until 10 "the typed text to be the home chat's draft" home_holds ".composer.draft == \"$1\""
  xdotool key Return
}

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
e2e_wait_until 30 "the window to open on /home" \
  state_holds '.route == "/home" and .surfaces["chrome/home.tovik"] == "markup"'
e2e_wait_until 15 "the home composer under the home screen" e2e_has_keyed home.composer

echo "-- the home conversation's card: Decline answers the model and runs nothing"
send_home "shell: echo ran >> $marker"
e2e_wait_until 20 "the agent to get the prompt" asked_times 1
e2e_wait_until 15 "the home to show the conversation's panel" e2e_has_keyed homeChat
e2e_wait_until 60 "the card's buttons in the home panel" shown_after_wheel_down chat.consent.decline
e2e_click_keyed chat.consent.decline
e2e_wait_until 30 "the model to hear that the person declined" told_model "declined"
ran_is 0 || e2e_fail "a declined command ran"

echo "-- the next card is not refused as one still waiting; Always allow runs the command"
e2e_wait_until 30 "the turn to end" e2e_found "text=Over to you."
send_home "shell: echo ran >> $marker"
e2e_wait_until 20 "the agent to get the second prompt" asked_times 2
e2e_wait_until 60 "the second card's buttons in the home panel" shown_after_wheel_down chat.consent.always
e2e_click_keyed chat.consent.always
e2e_wait_until 30 "the always-allowed command to run" ran_is 1
e2e_stop_studio INT
echo "PASS"
