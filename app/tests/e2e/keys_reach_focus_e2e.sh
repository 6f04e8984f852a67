#!/usr/bin/env bash
# Keys reach what has the focus, in the real studio under Xvfb: the toolkit's dialogs take the
# keyboard when they open, so Escape closes the version history and the git window opened by a
# click while the keyboard was elsewhere (a text field typed in first).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" keys-reach-focus-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
mkdir -p "$HOME/.tovik"
printf 'claude\n' > "$HOME/.tovik/agent_backend"
export CLAUDE_BIN="$e2e_work/no-such-agent"
click_text() {
  local at
  e2e_wait_until 20 "\"$1\" to show" e2e_found "text=$1"
  at=$(e2e_found "text=$1")
  e2e_click ${at% *} ${at#* }
}
history_open() { e2e_has_keyed historyTitle; }
history_closed() { ! history_open; }
git_window_is() { e2e_state | jq -e ".git.window == $1" > /dev/null; }

e2e_start_studio
for round in 1 2; do
  echo "-- round $round: a dialog opened by a click, then Escape"
  # The second round starts with the keyboard in the chat's message field.
  if [ "$round" = 2 ]; then e2e_click_keyed chat.composer; xdotool type --delay 30 "draft"; fi
  click_text History
  e2e_wait_until 15 "the version history to open" history_open
  e2e_press Escape
  e2e_wait_until 10 "Escape to close the version history" history_closed
  click_text Git
  e2e_wait_until 15 "the git window to open" git_window_is true
  e2e_press Escape
  e2e_wait_until 10 "Escape to close the git window" git_window_is false
done
e2e_stop_studio
echo "Escape closed the version history and the git window however the keyboard was left."
