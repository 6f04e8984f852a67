#!/usr/bin/env bash
# Measures a caret jump as a user meets it: Control+End and Control+Home pressed through the X
# server into the real studio window (SDL, the window loop, the code editor, the toolkit's frame,
# the window's present) on a project whose open document is the given one, in turns. Each round
# is timed from the End or Home press written to xdotool (Control held already) to the first frame the window put on screen after
# the studio took the key in ("studio.frames" of the debug server), and once more from the
# studio's taking it in; the studio state then shows the caret on the document's last (or first)
# line. The same press is also timed to the moment the X server's own pixels of the code editor
# changed (tools/x_pixel_watch reading back a stripe 200 pixels wide at its left, line numbers and
# the lines' starts, small enough to read in well under a millisecond; a change of at least 500
# pixels, so not the caret's blink). Prints each round and the 50th and 99th percentiles in
# milliseconds.
#
# usage: scripts/caret_jump_in_window.sh <build dir> <document file> [rounds]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
document_file=$(realpath "${2:?usage: $0 <build dir> <document file> [rounds]}")
rounds=${3:-100}
e2e_init "${1:-}" caret-jump
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
cp "$document_file" "$e2e_document"
# The editor's last line: the one after the final line break, empty, when the text ends with one.
last_line=$(($(wc -l < "$e2e_document") + 1))
[ -z "$(tail -c 1 "$e2e_document")" ] || last_line=$((last_line - 1))
echo "document: $(stat -c %s "$e2e_document") bytes, $last_line lines"
e2e_start_studio
e2e_wait_state 120 '"activeFile":"[^"]*/tovik/main\.tovik"' "the document open in the code editor"
# Quick open's ":1" leaves the keyboard with the editor's text, the caret on the first line.
e2e_quick_open_line 1
# Without a window manager the keyboard follows the pointer: it stays over the window's top edge.
xdotool mousemove --window "$e2e_window" 640 5

node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$rounds" "$last_line" "$e2e_window" \
  "$e2e_build/tools/x_pixel_watch/tovik_x_pixel_watch" <<'JS' ||
const http = require("http");
const readline = require("readline");
const { spawn } = require("child_process");
const [port, token, rounds, lastLine, windowId, pixelWatch] = process.argv.slice(2);
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const hook = (name) =>
  new Promise((resolve, reject) => {
    const request = http.get(
      { host: "127.0.0.1", port, path: `/hook?name=${name}`, agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(JSON.parse(body)));
      });
    request.on("error", reject);
  });
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
// The system's monotonic clock in microseconds, the clock the studio's stamps are read on.
const nowMicros = () => Number(process.hrtime.bigint() / 1000n);
const percentile = (values, percent) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor((sorted.length * percent) / 100))];
};
// One xdotool for the whole run, reading its commands line by line: the time starts when the
// End or Home press is written to it, with no program start inside the figure.
const xdotool = spawn("xdotool", ["-"], { stdio: ["pipe", "ignore", "inherit"] });
const send = (command) => xdotool.stdin.write(`${command}\n`);
// The watcher of the code editor's pixels, asked one line at a time: the stripe's top is below the
// editor's tabs, its 600 rows well within the window.
const watchPixels = (code) => {
  const watcher = spawn(pixelWatch, [windowId, String(code.x), "80", "200", "600", "500"],
                        { stdio: ["pipe", "pipe", "inherit"] });
  const answers = [];
  const waiting = [];
  readline.createInterface({ input: watcher.stdout }).on("line", (line) =>
    waiting.length ? waiting.shift()(line) : answers.push(line));
  return {
    ask: (command) => {
      watcher.stdin.write(`${command}\n`);
      return new Promise((resolve) => (answers.length ? resolve(answers.shift()) : waiting.push(resolve)));
    },
    end: () => watcher.stdin.end(),
  };
};
(async () => {
  const window = [], inStudio = [], onPixels = [];
  const pixels = watchPixels((await hook("studio.state")).code);
  for (let round = 1; round <= Number(rounds); ++round) {
    const toEnd = round % 2 === 1;
    // Control is held first, as a hand holds it before the second key.
    send("keydown ctrl");
    await pause(60);
    if ((await pixels.ask("mark")) !== "marked") throw new Error(`round ${round}: the window's pixels cannot be read`);
    const start = nowMicros();
    const changed = pixels.ask("wait 10000");
    send(`key --delay 0 ${toEnd ? "End" : "Home"}`);
    let frames;
    for (;;) {
      frames = await hook("studio.frames");
      if (frames.keyPressedAt > start && frames.keyShownAt !== null) break;
      if (nowMicros() - start > 10e6) throw new Error(`round ${round}: no frame came after the key`);
      await pause(1);
    }
    send("keyup ctrl");
    const state = await hook("studio.state");
    const line = toEnd ? Number(lastLine) : 1;
    if (!state.caret || state.caret.line !== line)
      throw new Error(`round ${round}: the caret is at ${JSON.stringify(state.caret)}, not on line ${line}`);
    const changedAt = Number(await changed);
    if (!Number.isFinite(changedAt)) throw new Error(`round ${round}: the code editor's pixels did not change`);
    window.push((frames.keyShownAt - start) / 1000);
    inStudio.push((frames.keyShownAt - frames.keyPressedAt) / 1000);
    onPixels.push((changedAt - start) / 1000);
    console.log(`round ${round} (${toEnd ? "Control+End" : "Control+Home"}): ${window.at(-1).toFixed(1)} ms, ` +
                `${inStudio.at(-1).toFixed(1)} ms from the studio taking the key in, ` +
                `${onPixels.at(-1).toFixed(1)} ms on the X server's pixels`);
    // A user's pace: the caret blinks on between two jumps.
    await pause(150);
  }
  const figure = (values) => `p50 ${percentile(values, 50).toFixed(1)} ms, p99 ${percentile(values, 99).toFixed(1)} ms`;
  console.log(`caret jump through the window: ${figure(window)}; from the studio taking the key in: ` +
              `${figure(inStudio)} over ${window.length} rounds`);
  console.log(`caret jump on the X server's pixels: ${figure(onPixels)}`);
  pixels.end();
  agent.destroy();
  xdotool.stdin.end();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
  e2e_fail "a caret jump was not shown"
e2e_stop_studio
