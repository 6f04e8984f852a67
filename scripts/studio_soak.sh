#!/usr/bin/env bash
# The studio program as a long-lived process, as a user works in it: under its own Xvfb, with the
# HTTP agent's API at a local fake, round after round for MINUTES (10 by default) it edits the
# welcome example's badge text and waits for the running preview to show the edit and its undo,
# sends a chat message and waits for its answer (a new chat every tenth round), and every fifth
# round goes home and opens the other of two projects. The studio's resident size is read once it
# has settled (after the first fifth of the time, at least two project switches in) and at the
# end. Prints a reading every tenth round and a last line
# "studio resident: settled N MB, end N MB, growth N % over N rounds".
#
# usage: scripts/studio_soak.sh <build dir> [minutes]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
minutes=${2:-10}
e2e_init "${1:-}" studio-soak
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_start_fake_http_agent
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
mkdir -p "$HOME/.tovik"
printf 'deepseek\n' > "$HOME/.tovik/agent_backend"

make_project() {
  e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
  mv "$e2e_project" "$e2e_work/$1"
}
make_project first
make_project second
line=$(grep -n '^ *Text "T"$' "$e2e_work/first/tovik/main.tovik" | cut -d: -f1)
[ -n "$line" ] || e2e_fail "the example has no badge text"
# Both folders are trusted by the agent, so a chat message goes without the question.
jq -n --arg a "$e2e_work/first" --arg b "$e2e_work/second" \
  '{projects: {($a): {hasTrustDialogAccepted: true}, ($b): {hasTrustDialogAccepted: true}}}' > "$HOME/.claude.json"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
chat_holds() { state_holds ".chat | $1"; }
answers() { e2e_state | jq '[.chat.rows[]? | select(.role == "agent" and .state == "done")] | length'; }
answered_beyond() { [ "$(answers)" -gt "$1" ]; }
resident_mb() { awk '/^VmRSS:/ { printf "%.1f", $2 / 1024 }' "/proc/$e2e_studio_pid/status"; }

# The caret before the badge text's closing quote, the keyboard in the code editor.
caret_in_badge() {
  e2e_wait_until 60 "the running preview's badge" e2e_preview_shows T
  e2e_quick_open_line "$line"
  e2e_press End Left
  e2e_wait_state 15 "\"caret\":\\{\"line\":$line,\"column\":$(( $(sed -n "${line}p" "$e2e_document" | wc -c) - 1 ))\\}" \
    "the caret before the badge text's closing quote"
}
# An edit and its undo, each until the preview shows it.
edit_round() {
  e2e_press x
  e2e_wait_until 60 "the preview to show the edit" e2e_preview_shows Tx
  e2e_press BackSpace
  e2e_wait_until 60 "the preview to show the edit undone" e2e_preview_shows T
}
chat_round() {
  local before
  before=$(answers)
  answer=$(e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "Round $1: make the title bigger")")
  [ "$answer" = "sent: Round $1: make the title bigger" ] || e2e_fail "chat.send answered: $answer"
  e2e_wait_until 60 "the agent's answer in round $1" answered_beyond "$before"
  # A user starts a new chat now and then, as the conversation would otherwise grow without end.
  [ $(($1 % 10)) -eq 0 ] || return 0
  e2e_ask "/hook?name=chat.send&text=%2Fclear" > /dev/null || e2e_fail "/clear was refused"
  e2e_wait_until 30 "a new chat from /clear" chat_holds '.rows == []'
}
switch_project() {
  e2e_click_keyed topbar-back
  e2e_wait_until 30 "the way back to /home" state_holds '.route == "/home"'
  e2e_click_keyed "homeRecent-$1"
  e2e_wait_state 60 '"shell":true' "the studio shell to show $(basename "$1")"
  e2e_document="$1/tovik/main.tovik"
  caret_in_badge
}

# The second project is opened once, so the home screen lists both as recent.
e2e_project="$e2e_work/second"
e2e_start_studio
e2e_stop_studio
e2e_project="$e2e_work/first"
e2e_document="$e2e_project/tovik/main.tovik"
e2e_start_studio
e2e_wait_until 30 "the HTTP agent to be ready" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
caret_in_badge

start=$SECONDS
settle_at=$((start + minutes * 60 / 5)) end_at=$((start + minutes * 60))
settled= round=0 project="$e2e_work/first"
while [ "$SECONDS" -lt "$end_at" ]; do
  round=$((round + 1))
  edit_round
  chat_round "$round"
  if [ $((round % 5)) -eq 0 ]; then
    [ "$project" = "$e2e_work/first" ] && project="$e2e_work/second" || project="$e2e_work/first"
    switch_project "$project"
  fi
  if [ -z "$settled" ] && [ "$SECONDS" -ge "$settle_at" ] && [ "$round" -ge 10 ]; then
    settled=$(resident_mb)
    echo "settled after $round rounds ($((SECONDS - start)) s): $settled MB"
  fi
  [ $((round % 10)) -ne 0 ] || echo "round $round ($((SECONDS - start)) s): $(resident_mb) MB"
done
end=$(resident_mb)
[ -n "$settled" ] || e2e_fail "the run ended before the studio settled ($round rounds)"
e2e_stop_studio
echo "studio resident: settled $settled MB, end $end MB, growth $(awk -v a="$settled" -v b="$end" 'BEGIN { printf "%.1f", (b - a) * 100 / a }') % over $round rounds"
