#!/usr/bin/env bash
# Keys reach what has the focus, in the real studio under Xvfb: the toolkit's dialogs take the
# keyboard when they open, so Escape closes the version history and the git window opened by a
# click while the keyboard was elsewhere (a text field typed in first); the terminal opened from
# the strip takes typing at once; after Enter in quick open with no rows the next letters still
# reach its field, and keys typed ahead of its first frame (":19", Enter) reach it too, none the
# code editor; a letter typed right after the Enter that opens another document lands in it;
# in the product window, Control+K opens the palette after a field was typed in
# and the sidebar clicked.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" keys-reach-focus-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
# A second document, for quick open to open in a tab of its own.
printf 'Text "Other"\n' > "$e2e_project/tovik/other.tovik"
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
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }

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
echo "-- Enter in quick open with no rows, then more letters"
e2e_press ctrl+p
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
# The first letters go once the field holds the keyboard (a loaded machine shows quick open first).
e2e_wait_until 30 "the quick-open field to take text" e2e_ask "/type?text=zzqqxx"
xdotool key Return
# The letters after the Enter make the query one that finds main.tovik, which Enter opens.
xdotool key --delay 30 BackSpace BackSpace BackSpace BackSpace BackSpace BackSpace
xdotool type --delay 30 "main.tovik"
# Enter chooses from the query as typed, even before the panel has shown its rows: pressed once.
xdotool key Return
wait_holds 30 '(.quickOpen | not) and ((.activeFile // "") | endswith("main.tovik"))' \
  "the letters after the Enter to reach the field (main.tovik opened)"
echo "-- Control+P, a line and Enter typed in one go from the code editor"
wait_holds 15 '.focus == "CodeEditor"' "the keyboard back in the code editor"
# Typed ahead of quick open's first frame: the keys wait for its field, none reaches the document.
xdotool mousemove --window "$e2e_window" 640 5 key ctrl+p type --delay 1 ":19"
xdotool key Return
wait_holds 30 '(.quickOpen | not) and .caret.line == 19 and (.dirty | not)' \
  "the typed-ahead line to be gone to, with nothing typed into the document"
echo "-- End and a letter typed right after the Enter that closes quick open"
# They reach the code editor once it has the keyboard again, not the field that is closing.
xdotool key ctrl+p
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
e2e_wait_until 30 "the quick-open field to take text" e2e_ask "/type?text=:20"
xdotool key Return End type "Z"
caret_holds() { e2e_hook editor.caret | jq -e "$1" > /dev/null; }
e2e_wait_until 30 "the letter typed after End at the end of line 20" \
  caret_holds '.line == 20 and (.text | endswith("subtitleZ")) and .column == (.text | length) + 1'
e2e_press BackSpace
wait_holds 15 '.dirty | not' "the letter to be taken out and saved"
echo "-- a letter typed right after the Enter that opens another file in quick open"
# Opening the chosen file changes the shell's model before the frame that gives the keyboard
# back: the letter still waits for that frame and lands in the file opened, not in the field.
xdotool key ctrl+p
e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
e2e_wait_until 30 "the quick-open field to take text" e2e_ask "/type?text=other.tovik"
xdotool key Return type "Z"
e2e_wait_until 30 "the letter typed after Enter at the start of other.tovik" \
  caret_holds '((.activeFile // "") | endswith("other.tovik")) and (.text | startswith("Z"))'
grep -q Z "$e2e_document" && e2e_fail "the letter reached main.tovik"
e2e_press BackSpace
wait_holds 15 '.dirty | not' "the letter to be taken out of other.tovik and saved"
echo "-- the terminal opened from the strip takes typing at once"
e2e_wait_until 15 "the strip's terminal button" e2e_has_keyed tool-terminal
e2e_click_keyed tool-terminal
wait_holds 15 '.bottomPane == "terminal"' "the strip to open the terminal"
typed() { xdotool type --delay 30 "echo reached > reached.txt"; xdotool key Return; e2e_poll 3 test -s "$e2e_project/reached.txt"; }
e2e_wait_until 20 "the typed command to reach the terminal's shell" typed
e2e_stop_studio

echo "-- the product window: a field typed in, the sidebar clicked, then Control+K"
e2e_start_product
wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"
e2e_wait_until 15 "the home prompt" e2e_has_keyed homePrompt
e2e_click_keyed homePrompt
xdotool type --delay 30 "hello"
e2e_click_keyed navProjects
wait_holds 15 '.route == "/projects"' "the sidebar to show the projects"
e2e_press ctrl+k
wait_holds 15 '.palette' "Control+K to open the palette after the field and the sidebar"
e2e_press Escape
wait_holds 10 '.palette | not' "Escape to close the palette"
e2e_stop_studio
echo "Keys reached what had the focus: Escape closed the dialogs, quick open kept its field and took the keys typed ahead, the terminal took typing, Control+K opened the palette."
