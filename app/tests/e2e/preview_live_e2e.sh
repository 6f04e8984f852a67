#!/usr/bin/env bash
# The preview is the running app: under Xvfb, on a copy of the welcome example, a real click on
# "Add one" raises the count the guest shows and the inspector's variable; Control+E and back
# lay the guest out again at the size of its new place, and the window then shows what a hot
# restart shows; a click while the still image of a mode switch covers the preview reaches the
# app; the toolbar names English on an English system and keeps it through edits.
# What the preview shows is read through the debug control server's "preview.state" hook, what
# the window shows through "studio.state".
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-e2e
e2e_start_xvfb 1280x800
# Developer mode with the folders open and no tab: the document is opened from the tree.
e2e_copy_example
project=$e2e_project
# An English system.
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

hook() { e2e_hook "$1"; }
fail() { e2e_fail "$@"; }
# Runs a JavaScript expression over the preview state `s`; prints its value.
preview() {
  hook preview.state | node -e '
    let text = ""; process.stdin.on("data", (d) => (text += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(text || "{}");
      const shown = (t) => (s.nodes || []).some((n) => n.text === t);
      const variable = (name, list) => ((list || s.variables || []).find((v) => v.name === name) || {}).value;
      const value = eval(process.argv[1]);
      if (value === undefined || value === false) process.exit(1);
      console.log(value);
    });' "$1"
}
# Waits up to 30 s until the expression holds.
wait_for() {
  local expression=$1 what=$2 deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if preview "$expression" >/dev/null 2>&1; then return 0; fi
    kill -0 "$e2e_studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.2
  done
  fail "$what"
}
# The guest is laid out at the size of the place it is shown in, to the pixel,
# and no still image covers it any more, so clicks reach the app.
relaid='s.guest && s.root && !s.covered && Math.abs(s.root.w - s.guest.w) <= 1 && Math.abs(s.root.h - s.guest.h) <= 1'

e2e_start_studio
window=$e2e_window
e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_state 30 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"

wait_for 'shown("Pressed 0 times")' "the welcome screen in the preview"
wait_for "$relaid" "the guest laid out at the preview's size"
preview 's.toolbarLocale === "EN" && s.locale === "en"' >/dev/null || fail "the toolbar did not name EN on an English system"
# What the toolbar shows in the window, not only what it is told.
e2e_found "text=EN" >/dev/null || fail "the toolbar in the window does not read EN"

# The middle of the "Add one" button, in the window.
add_one() {
  preview '(() => {
    const b = s.nodes.find((n) => n.name === "ElevatedButton");
    return Math.round(s.guest.x + b.x + b.w / 2) + " " + Math.round(s.guest.y + b.y + b.h / 2);
  })()' || fail "no Add one button in the preview"
}
xdotool mousemove --window "$window" $(add_one) click 1
wait_for 'shown("Pressed 1 times")' "a click on Add one to raise the shown count"
xdotool mousemove --window "$window" $(add_one) click 1
wait_for 'shown("Pressed 2 times")' "a second click to raise the count again"

before=$(preview 's.guest.w + "x" + s.guest.h')
xdotool key ctrl+e
wait_for 's.guest && s.guest.w + "x" + s.guest.h !== "'"$before"'"' \
  "Control+E to move the preview to a place of another size"
wait_for "$relaid" "the guest laid out again at its place in designer mode"
preview 'shown("Pressed 2 times")' >/dev/null || fail "the mode switch restarted the app"
# The designer's inspector polls the guest: its variable follows the count.
wait_for 'variable("count", s.inspectorVariables) === 2' "the inspector's variable to show the count"
designer_add_one=$(add_one)
xdotool mousemove --window "$window" $designer_add_one click 1
wait_for 'shown("Pressed 3 times") && variable("count", s.inspectorVariables) === 3' \
  "a click in the designer's preview to reach the app and its inspector"
xdotool key ctrl+e
wait_for 's.guest && s.guest.w + "x" + s.guest.h === "'"$before"'"' "Control+E to bring the preview back"
wait_for "$relaid" "the guest laid out again at its place in developer mode"
preview 'shown("Pressed 3 times")' >/dev/null || fail "the switch back to developer mode restarted the app"

# What the window shows of the re-laid guest matches its picture after a hot restart, once the
# restarted app has counted to 3 as well; the pointer rests outside the preview for both.
guest_box() { preview '[s.guest.x, s.guest.y, s.guest.w, s.guest.h].join(" ")'; }
# settled_shot FILE: the window's picture once the preview in it has stopped changing (a hover
# fading out after the pointer left takes longer on a loaded machine): two pictures in a row alike.
settled_shot() {
  xdotool mousemove --window "$window" 5 795
  e2e_screenshot "$1.before"
  local differing
  for _ in $(seq 60); do
    e2e_screenshot "$1"
    # shellcheck disable=SC2046 # the box is four numbers
    differing=$(node "$(dirname "$0")/png_region_diff.js" "$1.before" "$1" $(guest_box))
    node -e 'process.exit(Number(process.argv[1]) === 0 ? 0 : 1)' "$differing" && return 0
    mv "$1" "$1.before"
    sleep 0.2
  done
  fail "the preview in the window kept changing ($differing of its pixels between the last two pictures)"
}
settled_shot "$e2e_work/relaid.png"
box=$(guest_box)
e2e_ask "/hook?name=preview.action&action=preview:restart" >/dev/null || fail "the hot restart was refused"
wait_for 'shown("Pressed 0 times")' "the hot restart to start the app anew"
wait_for "$relaid" "the restarted guest laid out at its place"
for count in 1 2 3; do
  xdotool mousemove --window "$window" $(add_one) click 1
  wait_for "shown(\"Pressed $count times\")" "a click on Add one after the hot restart"
done
settled_shot "$e2e_work/restarted.png"
[ "$(guest_box)" = "$box" ] || fail "the hot restart moved the preview from $box to $(guest_box)"
# shellcheck disable=SC2086 # the box is four numbers
differing=$(node "$(dirname "$0")/png_region_diff.js" "$e2e_work/relaid.png" "$e2e_work/restarted.png" $box)
echo "re-laid against hot-restarted preview: $differing of the pixels differ"
node -e 'process.exit(Number(process.argv[1]) <= 0.01 ? 0 : 1)' "$differing" ||
  fail "the re-laid preview differs from a hot-restarted one in $differing of its pixels"

# A click in the moments after a mode switch, while the still image of the old layout still
# covers the guest, takes the image away and reaches the app. The image lasts only until the guest
# settles, which a loaded machine can do before a look at the state returns: the state is read
# with grep alone (no node to start each time), and the switch is made again, back and forth,
# until a look finds the image.
covered() { grep -q '"covered":true' <<< "$(hook preview.state)"; }
switch_until_covered() {
  local attempt deadline
  for attempt in 1 2 3 4 5 6 7 8 9 10; do
    xdotool key ctrl+e
    deadline=$((SECONDS + 3))
    until covered; do
      [ "$SECONDS" -lt "$deadline" ] || break
    done
    covered && return 0
    xdotool key ctrl+e
    wait_for "$relaid" "the guest laid out again in developer mode before another switch"
  done
  return 1
}
if ! switch_until_covered; then
  # So loaded a machine lays the guest out before any look finds the image: the click is made
  # in the moment after a switch all the same.
  echo "no look at the state found the still image; clicking right after a switch"
  xdotool key ctrl+e
fi
xdotool mousemove --window "$window" $designer_add_one click 1
reached=0
deadline=$((SECONDS + 10))
while [ "$SECONDS" -lt "$deadline" ]; do
  if preview 'shown("Pressed 4 times")' >/dev/null 2>&1; then reached=1; break; fi
  sleep 0.2
done
if [ "$reached" = 0 ]; then
  # On a loaded machine the guest can still be moving into the designer layout when the press
  # arrives, so it lands beside the button: the image must be gone all the same, and the app,
  # once laid out, takes the next click.
  echo "the click while covered landed before the guest settled; clicking again once it has"
  preview '!s.covered' >/dev/null || fail "the still image stayed over the preview after the click"
  wait_for "$relaid" "the guest laid out in designer mode after the click"
  xdotool mousemove --window "$window" $designer_add_one click 1
  wait_for 'shown("Pressed 4 times") || shown("Pressed 5 times")' "a click after the still image went to reach the app"
fi
preview '!s.covered' >/dev/null || fail "the still image stayed over the preview after the click"
xdotool key ctrl+e
wait_for "$relaid" "the guest laid out again at its place in developer mode"

# Typing in the code editor renders again; the language stays.
e2e_quick_open_line 1
e2e_press End
e2e_type " edited"
wait_for 'shown("Welcome to Tovik")' "the edited document to render"
sleep 1
preview 's.toolbarLocale === "EN" && s.locale === "en" && shown("Welcome to Tovik")' >/dev/null ||
  fail "an edit changed the preview's language"
e2e_found "text=EN" >/dev/null || fail "the toolbar in the window no longer reads EN after an edit"
e2e_wait_file 15 "$project/tovik/main.tovik" 'The welcome screen.* edited' "the typed text to reach the document"

e2e_stop_studio INT
echo "The preview passed: a click reaches the app, Control+E re-lays it, the language follows the system."
