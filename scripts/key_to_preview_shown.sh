#!/usr/bin/env bash
# Measures what a user sees while typing: from a real key press of the X server (xdotool) into the
# studio's code editor to the running preview showing the typed letter, in the studio program's
# window under its own Xvfb, on a copy of the welcome example (developer mode, its page in a tab).
# The caret is put inside the badge's `Text "T"`; each round types one letter and ends when the
# preview's element tree ("preview.state") shows the text with it. The studio is asked every 5 ms
# on one kept-open connection: the figure is an upper bound by at most one poll. Prints each
# round, then the median and the largest in milliseconds.
#
# usage: scripts/key_to_preview_shown.sh <build dir> [rounds]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
rounds=${2:-7}
e2e_init "${1:-}" key-to-preview
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
line=$(grep -n '^ *Text "T"$' "$e2e_document" | cut -d: -f1)
[ -n "$line" ] || e2e_fail "the example has no badge text"

e2e_start_studio
e2e_wait_until 60 "the running preview's badge" e2e_preview_shows T
e2e_quick_open_line "$line"
# The caret between the badge's letter and its closing quote, the keyboard in the code editor.
e2e_press End Left
e2e_wait_state 15 "\"caret\":\\{\"line\":$line,\"column\":$(( $(sed -n "${line}p" "$e2e_document" | wc -c) - 1 ))\\}" \
  "the caret before the badge text's closing quote"

# Without a window manager the keyboard follows the pointer: it rests over the window's top bar.
xdotool mousemove --window "$e2e_window" 640 5
node - "$e2e_access" "$rounds" <<'JS' || e2e_fail "a typed letter did not reach the preview"
const http = require("http");
const fs = require("fs");
const { spawnSync } = require("child_process");
const [access, rounds] = process.argv.slice(2);
const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const previewState = () =>
  new Promise((resolve) => {
    const request = http.get(
      { host: "127.0.0.1", port, path: "/hook?name=preview.state", agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(body));
      });
    request.on("error", () => resolve(""));
  });
const shows = (state, text) => {
  try {
    return (JSON.parse(state).nodes ?? []).some((node) => node.text === text);
  } catch {
    return false;
  }
};

(async () => {
  const figures = [];
  let text = "T";
  for (let round = 1; round <= Number(rounds); ++round) {
    text += "x";
    const started = performance.now();
    spawnSync("xdotool", ["key", "x"]);
    while (!shows(await previewState(), text)) {
      if (performance.now() - started > 30000) throw new Error(`the preview did not show "${text}" within 30 s`);
      await pause(5);
    }
    const figure = Math.round(performance.now() - started);
    figures.push(figure);
    console.log(`round ${round}: ${figure} ms`);
    // The studio settles (its analysis, its autosave) before the next letter, as between a user's words.
    await pause(1500);
  }
  agent.destroy();
  figures.sort((a, b) => a - b);
  console.log(`key to the preview shown: median ${figures[Math.floor(figures.length / 2)]} ms, largest ${figures[figures.length - 1]} ms over ${figures.length} keys`);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
e2e_stop_studio
