#!/usr/bin/env bash
# The road a new user walks in the studio at 1280x800, under Xvfb with a fresh HOME on a copy of
# the welcome example, with real keys and clicks: open the document from the file tree (the code
# editor shows at least 80 columns, the window title names the project), type into it and see the
# preview change, click a preview button, Control+E there and back, the preview's Live/Edit
# switch, find in files, the terminal (a command typed there writes into the project) and the
# outline, the buttons not built yet saying so, Home and back to the studio, a divider dragged,
# then Control+C and a restart that finds tab, mode, scroll and divider as they were.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "${1:-}" user-road-e2e 1280x800
e2e_copy_example
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"

# Runs a JavaScript expression over the preview state `s`.
preview() {
  hook preview.state | node -e '
    let t = ""; process.stdin.on("data", (d) => (t += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(t || "{}");
      const shown = (x) => (s.nodes || []).some((n) => n.text === x);
      const value = eval(process.argv[1]);
      if (value === undefined || value === false) process.exit(1);
      console.log(value);
    });' "$1"
}
node_middle() {
  preview '(() => {
    const b = s.nodes.find((n) => n.name === "'"$1"'");
    return Math.round(s.guest.x + b.x + b.w / 2) + " " + Math.round(s.guest.y + b.y + b.h / 2);
  })()'
}
go_to_line() {
  xdotool key ctrl+p
  wait_for '"quickOpen":true' "Control+P to show quick open"
  sleep 0.3
  xdotool type --delay 60 ":$1"
  sleep 0.3
  xdotool key Return
  wait_for "\"quickOpen\":false.*\"caret\":\\{\"line\":$1," "\":$1\" to put the caret on line $1"
}

# Open: the document from the file tree, in a window titled after the project.
e2e_start --open "$project"
wait_until "xprop -id '$window' _NET_WM_NAME | grep -q 'welcome'" "the window title (_NET_WM_NAME) to name the project"
click_text "main.tovik"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
wait_until "state_js 's.codeColumns >= 80'" "the code editor to show at least 80 columns"
wait_until "preview 'shown(\"Pressed 0 times\")'" "the welcome screen in the preview"

# Type into main.tovik: the badge's letter, and the preview shows the new one.
badge_line=$(grep -n 'Text "T"$' "$document" | cut -d: -f1)
[ -n "$badge_line" ] || fail "the example has no badge letter to edit"
go_to_line "$badge_line"
xdotool key End BackSpace BackSpace
xdotool type --delay 60 'R"'
wait_until "grep -q 'Text \"R\"$' '$document'" "the typed letter to reach the file"
wait_until "preview 'shown(\"R\") && !shown(\"T\")'" "the preview to show the typed letter"

# A click on a preview button reaches the running app.
wait_until "node_middle ElevatedButton" "the Add one button in the preview"
xdotool mousemove --window "$window" $(node_middle ElevatedButton) click 1
wait_until "preview 'shown(\"Pressed 1 times\")'" "a click on Add one to raise the count"

# Control+E to the designer and back.
xdotool key ctrl+e
wait_for '"mode":"design"' "Control+E to switch to designer mode"
xdotool key ctrl+e
wait_for '"mode":"dev"' "Control+E to switch back to developer mode"

# The preview's Live/Edit switch.
click_text "Edit"
wait_until "preview 's.editMode === true'" "the Edit switch to open edit mode"
click_text "Live"
wait_until "preview 's.editMode === false'" "the Live switch to close edit mode"

# Find in files (Control+Shift+F), the terminal and the outline under the code editor.
xdotool mousemove --window "$window" $(state_js 'Math.round(s.codeBox.x + s.codeBox.w / 2) + " " + Math.round(s.codeBox.y + 40)') click 1
xdotool key ctrl+shift+f
wait_for '"toolPane":"findInFiles"' "Control+Shift+F to open find in files"
wait_until "text_at 'Match case'" "the find-in-files panel to show"
click_text "Terminal"
wait_for '"toolPane":"terminal"' "the Terminal button to open the terminal"
sleep 1
at=$(state_js 'Math.round(s.codeBox.x + s.codeBox.w / 2) + " " + Math.round(s.codeBox.y + s.codeBox.h + 120)')
xdotool mousemove --window "$window" $at click 1
xdotool type --delay 30 "echo from-the-terminal > road.txt"
xdotool key Return
wait_until "grep -q from-the-terminal '$project/road.txt'" "a command typed in the terminal to run in the project"
click_text "Outline"
wait_for '"toolPane":"outline"' "the Outline button to open the outline"
wait_until "text_at STRUCTURE" "the outline to show the document's structure"
click_text "Outline"
wait_for '"toolPane":"none"' "the Outline button to close it again"

# Controls not built yet say so.
click_text "Git"
wait_for '"notice":"Git[^"]*Not built yet"' "Git to say it is not built yet"
click_text "Version history"
wait_for '"notice":"Version history[^"]*Not built yet"' "Version history to say it is not built yet"

# A divider dragged: the chat pane grows by 60 pixels.
chat=$(state_js 's.panes.chat')
x=$(node -e "console.log(Math.round($chat + 4))")
xdotool mousemove --window "$window" "$x" 400 mousedown 1
for step in 10 20 30 40 50 60; do xdotool mousemove --window "$window" $((x + step)) 400; sleep 0.05; done
xdotool mouseup 1
wait_until "state_js 'Math.abs(s.panes.chat - $chat - 60) <= 2'" "the divider drag to widen the chat"
dragged=$(state_js 'Math.round(s.panes.chat)')
wait_until "grep -q '\"dev.chat\"' '$project/.tovik/state.json'" "the divider's place to be stored with the project"

# Scroll the editor a little, for the restart to find.
xdotool mousemove --window "$window" $(state_js 'Math.round(s.codeBox.x + s.codeBox.w / 2) + " " + Math.round(s.codeBox.y + 60)')
for _ in 1 2 3 4; do xdotool click 5; sleep 0.1; done
wait_for '"topLine":([2-9]|[1-9][0-9])' "the wheel to scroll the editor"
scrolled=$(state_js 's.topLine')

# Home and back to the studio.
click_text "‹"
wait_until "text_at 'Welcome to Tovik Studio'" "the back button to go Home"
click_text "Studio"
wait_for '"shell":true' "the rail's Studio link to bring the studio back"
wait_until "! text_at 'Welcome to Tovik Studio' && ! text_at Projects" "the studio to have the whole window, the rail hidden"

# Control+C, then a restart finds everything as it was.
sleep 1.5
e2e_quit INT
e2e_start --open "$project"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "the tab to come back after the restart"
wait_for '"mode":"dev"' "the mode to come back after the restart"
wait_for "\"topLine\":$scrolled[,}]" "the editor to come back scrolled to line $scrolled"
wait_until "state_js 'Math.round(s.panes.chat) === $dragged'" "the divider to come back where it was left"
grep -q 'Text "R"$' "$document" || fail "the typed letter is not in the file after the restart"
e2e_quit INT
echo "The user's road passed: open, type, preview, modes, Live/Edit, tools, notices, Home and back, restart."
