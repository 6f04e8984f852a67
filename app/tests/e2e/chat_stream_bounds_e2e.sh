#!/usr/bin/env bash
# Replies of any size and speed in the real studio, through the HTTP agent at a stand-in API of
# the test's own (agents/tests/node/flood_fake.mjs):
# - valid text at 1 MB/s without end: the debug server answers every 25 ms poll throughout
#   (no answer over 1 s; its 99th percentile is printed), and the reply stops at its size bound
#   with its sentence, the studio hanging up on the sender;
# - the same flood stopped by the Stop button: the sender is hung up on (the time from the click
#   printed; a bound of seconds only against a hang), and the question typed meanwhile is sent
#   next; the flood waits at its first delta until that question is queued and the Stop button
#   found, so that a busy machine cannot let it reach its bound first;
# - random bytes under text/event-stream: the reply so far stays, the chat says in plain words
#   that the server sent something that is not text (not the decoder's "Invalid UTF-8"), and its
#   Retry button asks the question again;
# - a table of 2,000 columns and 200 KB: once it has come it is a table, its first header cells
#   side by side and its far columns not built, and it stays so from one look to the next;
# - a 1 MB reply, the studio ended (Control+C) as soon as its turn is over: the session file holds
#   the question and the whole reply as its last records;
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" chat-stream-bounds-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
e2e_trust_project
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_start_flood_api
e2e_start_studio
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.backend == "deepseek" and .modelStatus == "ready"'
idle() { chat_holds '.phase == null and .sendState == "send"'; }
# Counted, not `jq -e`: its status follows the log's last line alone.
asked_times() { jq -c --arg text "$1" 'select(.text == $text)' "$e2e_work/fake.log" 2>/dev/null | wc -l; }
asked_at_least() { [ "$(asked_times "$1")" -ge "$2" ]; }
asked() { asked_at_least "$1" 1; }
hung_up() { [ "$(jq -c 'select(.event == "hung up")' "$e2e_work/fake.log" 2>/dev/null | wc -l)" -ge "$1" ]; }
# The last row, an agent's reply here, by its size and tail: the state leaves long texts out.
last_reply() { e2e_state | jq -r '.chat.rows | last | select(.role == "agent")'; }
send_in_background() { (e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "$1")" > /dev/null 2>&1 &); }

echo "-- a reply at 1 MB/s without end stops at its bound, the studio answering throughout"
e2e_start_poller
send_in_background "flood 1000000"
e2e_wait_until 20 "the flood to be asked for" asked "flood 1000000"
e2e_wait_until 60 "the studio to hang up on the flood at the bound" hung_up 1
e2e_wait_until 30 "the turn to end" idle
e2e_stop_poller "the flood"
reply=$(last_reply)
jq -e '.tail | contains("passed 4 MB")' <<< "$reply" > /dev/null ||
  e2e_fail "the reply does not end with the bound's sentence: $reply"
length=$(jq -r '.size' <<< "$reply")
[ "$length" -ge $((4 * 1024 * 1024)) ] || e2e_fail "the reply kept $length bytes, not what came up to the bound"
sent=$(jq -r 'select(.event == "hung up") | .sent' "$e2e_work/fake.log" | head -1)
echo "the bound stopped the reply at $length bytes; the stand-in had sent $sent bytes"

echo "-- Stop ends a flood at once, and the question typed meanwhile goes next"
send_in_background "flood 1000000 held"
e2e_wait_until 20 "the second flood to be asked for" asked "flood 1000000 held"
e2e_wait_until 20 "the second flood to stream" chat_holds '.phase != null'
send_in_background "after the stop"
e2e_wait_until 20 "the next question to wait in the queue" chat_holds '(.queued // []) | length > 0'
# The Stop button is found before the flood goes on: the click is all that comes between.
e2e_wait_until 20 "the Stop button" e2e_has_keyed chat.send
stop=$(e2e_keyed chat.send)
curl -sf "http://127.0.0.1:$e2e_fake_port/release" > /dev/null || e2e_fail "the stand-in did not let the flood go on"
e2e_wait_until 20 "the flood to go on" chat_holds '(.rows | last | .size) > 262144'
stop_at=$(date +%s%3N)
e2e_click ${stop% *} ${stop#* }
e2e_wait_until 20 "the studio to hang up on the second flood" hung_up 2
hung_at=$(jq -r 'select(.event == "hung up") | .at' "$e2e_work/fake.log" | sed -n 2p)
echo "Stop to the sender hung up on: $((hung_at - stop_at)) ms (goal 100)"
sent=$(jq -r 'select(.event == "hung up") | .sent' "$e2e_work/fake.log" | sed -n 2p)
[ "$sent" -lt $((4 * 1024 * 1024)) ] || e2e_fail "the flood reached its bound ($sent bytes sent) before Stop ended it"
e2e_wait_until 30 "the queued question to be sent" asked "after the stop"
e2e_wait_until 30 "its answer to end" idle

echo "-- bytes that are not text: words, the reply so far and a retry"
send_in_background "bytes"
e2e_wait_until 20 "the bytes to be asked for" asked "bytes"
e2e_wait_until 30 "the turn to end" idle
# A short reply: its tail is all of it.
reply=$(last_reply)
jq -e '.tail | startswith("The start of a reply.")' <<< "$reply" > /dev/null || e2e_fail "the reply so far is gone: $reply"
jq -e '.tail | contains("sent something that is not text")' <<< "$reply" > /dev/null ||
  e2e_fail "the chat does not say the server sent something that is not text: $(jq -r .tail <<< "$reply")"
! jq -e '.tail | test("UTF-8|leading byte")' <<< "$reply" > /dev/null || e2e_fail "the decoder's words reached the chat: $reply"
id=$(jq -r .id <<< "$reply")
e2e_wait_until 10 "the Retry button" e2e_has_keyed "chat.retry.$id"
e2e_click_keyed "chat.retry.$id"
e2e_wait_until 20 "the retry to ask again" asked_at_least bytes 2
e2e_wait_until 30 "the retried turn to end" idle

echo "-- a table of 2,000 columns and 200 KB shows, once it has come, as a table of the cells in view"
send_in_background "shape table 204800"
e2e_wait_until 20 "the table to be asked for" asked "shape table 204800"
e2e_wait_until 30 "the turn to end" idle
# Nothing left to draw: the chat has shown all of the reply and no scroll moves it.
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
# The reply shows its end: once it stands still the list is wheeled up towards the table's header
# until a look at the window finds it; what follows is read from that one look.
header_in_view() {
  settled || return 1
  e2e_hook ui.texts > "$e2e_work/texts.json" || return 1
  jq -e 'any(.texts[]; .text == "h0")' "$e2e_work/texts.json" > /dev/null && return 0
  e2e_scroll 100 400 -300
  return 1
}
e2e_wait_until 60 "the table's header cell h0 in view" header_in_view
# "x y" of a text shown as the whole of its view (a cell) in the look FILE, or nothing.
box() { jq -er --arg text "$1" 'first(.texts[] | select(.text == $text)) | "\(.x) \(.y)"' "$2"; }
read -r h0x h0y <<< "$(box h0 "$e2e_work/texts.json")"
read -r h1x h1y <<< "$(box h1 "$e2e_work/texts.json")" || e2e_fail "the header cell h1 is not shown beside h0"
[ "$h1y" = "$h0y" ] && [ "${h1x%.*}" -gt "${h0x%.*}" ] || e2e_fail "h1 ($h1x $h1y) is not beside h0 ($h0x $h0y)"
! box h1999 "$e2e_work/texts.json" > /dev/null || e2e_fail "the table's last column is built, far out of view"
! jq -e 'any(.texts[]; .text | contains("| h"))' "$e2e_work/texts.json" > /dev/null || e2e_fail "the table shows as its text"
# A table stays as it was shown: a second look, once the studio is still again, finds the same cells.
e2e_wait_until 30 "the studio to stand still" settled
e2e_hook ui.texts > "$e2e_work/texts-again.json"
[ "$(box h0 "$e2e_work/texts-again.json")" = "$h0x $h0y" ] && [ "$(box h1 "$e2e_work/texts-again.json")" = "$h1x $h1y" ] ||
  e2e_fail "the header cells moved or went between two looks: $(jq -c '[.texts[] | select(.text | test("^h[0-9]+$"))][0:4]' "$e2e_work/texts-again.json")"

echo "-- a long reply is in its session file whole though the studio is ended right after it"
send_in_background "shape mixed 1048576"
e2e_wait_until 20 "the long reply to be asked for" asked "shape mixed 1048576"
e2e_wait_until 60 "the long reply's turn to end" idle
e2e_stop_studio
saved=$(ls -t "$e2e_project"/.tovik/deepseek/sessions/*.jsonl | head -1)
jq -se '[.[] | select(.type == "msg")] | .[-2].content == "shape mixed 1048576" and (.[-1].content | length) == 1048576' \
  "$saved" > /dev/null || e2e_fail "the long reply is not in $saved whole as the last record after its question"
echo "The studio answered through a reply at 1 MB/s, stopped it at its bound and on Stop, sent the next question, put bytes that are not text into words with a retry, showed a wide table as a table, and kept a long reply whole though ended right after it."
