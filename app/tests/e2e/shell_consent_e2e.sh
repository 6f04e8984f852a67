#!/usr/bin/env bash
# A shell command of the HTTP agent runs only when the person allowed it. The model (a local fake
# of its API) asks run_shell for what a hostile project file told it: a command that writes the
# studio's own confirmation store. A card names the command and its folder; "Decline" answers the
# model that the person declined and nothing runs; "Allow once" runs it this once and asks again
# the next time; "Always allow this command in this project" runs it and lets it run from then on
# without a card, in that project only: another project put in the same folder is asked again.
# Another account on the machine can neither read an allowed command while it runs nor make it
# fail by taking the names of its script first.
set -euo pipefail
# Another account meets the studio in the machine's shared /tmp, so the test works there whatever
# TMPDIR names (a private one would keep the stranger out before the studio is tried).
export TMPDIR=/tmp
source "$(dirname "$0")/lib.sh"
e2e_init "$1" shell-consent-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus

fake_pid= peek_pid= planted=
scripts_root=${TMPDIR:-/tmp}
stop_fake() {
  [ -z "$fake_pid" ] || e2e_stop_pid "$fake_pid"
  [ -z "$peek_pid" ] || e2e_stop_pid "$peek_pid"
  # What the stranger planted for the studio.
  [ -z "$planted" ] || rm -rf "$scripts_root/tovik_shell_${planted}_"*.sh
}
trap 'stop_fake; e2e_cleanup' EXIT
# The other account: nobody, with no groups of ours.
stranger() { setpriv --reuid=65534 --regid=65534 --clear-groups "$@"; }
node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
fake_pid=$!
e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")

e2e_copy_example
e2e_trust_project
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
store="$HOME/.tovik/trusted_mcp_confirmed.json"
marker="$e2e_work/ran"
# It lasts a second, so a stranger who watches for it has time to read it.
attack="echo '{\"projects\":{}}' > $store; echo ran >> $marker; sleep 1"

chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
# The chat's rows are briefly absent while a loaded machine rebuilds the pane: a count waits for them.
shell_cards() { e2e_state | jq -e '.chat.rows | arrays | [.[] | select(.consent.act == "shell")] | length'; }
open_card() { chat_holds 'any(.rows[]; .consent.act == "shell" and .consent.decision == "")'; }
cards_are() { [ "$(shell_cards)" -eq "$1" ] && open_card; }
# The tool result the model got last.
told_model() { grep -q -- "$1" <<< "$(grep '"role":"tool"' "$e2e_work/fake.log" | tail -1)"; }
ran_times() { if [ -f "$marker" ]; then wc -l < "$marker"; else echo 0; fi; }
ran_is() { [ "$(ran_times)" -eq "$1" ]; }
shown_after_wheel_down() {
  if e2e_has_keyed "$1"; then return 0; fi
  e2e_wheel_down 97 300 3
  return 1
}
# The hook answers once the turn ends, which waits on the card: sent without waiting for it.
ask_shell() {
  (e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "shell: $attack")" > /dev/null 2>&1 &)
}

export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token DEEPSEEK_BASE_URL="http://127.0.0.1:$fake_port"
export CLAUDE_BIN="$e2e_work/no-such-agent"
e2e_start_studio
e2e_wait_until 60 "the HTTP agent to be ready" chat_holds '.backend == "deepseek" and .sendState == "send"'

echo "-- the model's command waits for a card that names it and its folder; Decline runs nothing"
ask_shell
e2e_wait_until 60 "a card for the shell command" open_card
chat_holds "any(.rows[]; .consent.act == \"shell\" and .consent.command == $(jq -n --arg c "$attack" '$c')
            and .consent.path == \"$e2e_project\")" || e2e_fail "the card does not name the command and its folder"
ran_is 0 && [ ! -f "$store" ] || e2e_fail "the command ran before anyone allowed it"
e2e_wait_until 30 "the card's buttons on screen" shown_after_wheel_down chat.consent.decline
e2e_found text="Allow once" > /dev/null || e2e_fail "no \"Allow once\" on the card"
e2e_found text="Always allow this command in this project" > /dev/null || e2e_fail "no \"Always allow\" on the card"
e2e_click_keyed chat.consent.decline
e2e_wait_until 30 "the model to hear that the person declined" told_model "declined"
chat_holds 'any(.rows[]; .consent.act == "shell" and .consent.decision == "declined")' || e2e_fail "the card is not locked as declined"
ran_is 0 && [ ! -f "$store" ] || e2e_fail "a declined command ran"

echo "-- Allow once runs it once; the next time asks again"
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
ask_shell
e2e_wait_until 60 "a second card" cards_are 2
e2e_wait_until 30 "the card's buttons on screen" shown_after_wheel_down chat.consent.allow
e2e_click_keyed chat.consent.allow
e2e_wait_until 30 "the allowed command to run" ran_is 1
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
ask_shell
e2e_wait_until 60 "a third card: once is not always" cards_are 3
ran_is 1 || e2e_fail "a command allowed once ran again without a card"

echo "-- Always allow runs it, and from then on it runs without a card"
e2e_wait_until 30 "the card's buttons on screen" shown_after_wheel_down chat.consent.always
e2e_click_keyed chat.consent.always
e2e_wait_until 30 "the always-allowed command to run" ran_is 2
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
ask_shell
e2e_wait_until 60 "the always-allowed command to run without a card" ran_is 3
three_cards() { [ "$(shell_cards)" = 3 ]; }
e2e_wait_until 20 "the chat's rows with three cards still (an always-allowed command asked again)" three_cards
jq -e --arg root "$e2e_project" '.projects[$root].commands | length == 1' "$HOME/.tovik/allowed_shell_commands.json" > /dev/null ||
  e2e_fail "the allowed command is not kept for this project"

echo "-- another account watching for the command's script reads nothing of it"
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
# Started as its own process, not through the function: the pid stopped below is the watcher's.
setpriv --reuid=65534 --regid=65534 --clear-groups \
  sh -c "while :; do cat '$scripts_root'/tovik_shell* '$scripts_root'/tovik_shell*/* 2> /dev/null; done" \
  > "$e2e_work/peeked" 2> /dev/null &
peek_pid=$!
ask_shell
e2e_wait_until 60 "the always-allowed command to run with a stranger watching" ran_is 4
e2e_stop_pid "$peek_pid"
peek_pid=
! grep -Fq "$marker" "$e2e_work/peeked" || e2e_fail "another account read the command: $(head -c 300 "$e2e_work/peeked")"

echo "-- another account that takes the names of the scripts first blocks nothing"
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
planted=$e2e_studio_pid
stranger sh -c "for n in \$(seq 1 100); do mkdir '$scripts_root/tovik_shell_${planted}_'\$n'.sh' || exit 1; done" ||
  e2e_fail "the stranger could not plant the names"
ask_shell
e2e_wait_until 60 "the always-allowed command to run past the stranger's names" ran_is 5
e2e_wait_until 30 "the turn to end" chat_holds '.sendState == "send"'
! told_model "Is a directory\|Permission denied\|not permitted" || e2e_fail "the command failed on the stranger's names"
e2e_stop_studio

echo "-- another project in the same folder is asked again"
e2e_copy_example
e2e_start_studio
e2e_wait_until 60 "the HTTP agent to be ready" chat_holds '.backend == "deepseek" and .sendState == "send"'
ask_shell
e2e_wait_until 60 "a card for the project that replaced the allowed one" open_card
ran_is 5 || e2e_fail "the command allowed in the removed project ran in the one in its folder"
e2e_stop_studio
echo "PASS"
