#!/usr/bin/env bash
# Measures what a user sees: a real key press in the studio window (X server, SDL, the code
# editor, the render debounce, the preview process) until the running app shows the typed letter.
# Under its own Xvfb, on a copy of the welcome example; the badge's `Text "T"` gets one letter
# per round. Prints each round and the median and 95th percentile in milliseconds. The figure
# includes starting xdotool and up to one poll of the debug server (at most about 10 ms), so it
# is an upper bound.
#
# usage: scripts/key_to_preview_in_window.sh <build dir> [rounds]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
rounds=${2:-20}
e2e_init "${1:-}" key-to-preview
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
e2e_start_studio

e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_preview 60 'any(.nodes[]?; .text == "Pressed 0 times")' "the welcome screen in the preview"
# Line 28 is `Text "T"`: the caret goes before its closing quote.
e2e_quick_open_line 28
e2e_press End Left

# One program presses and polls: the debug server is asked over one kept-open connection every
# 10 ms, so neither a process per poll nor the poll's own pace inflates the figure by more
# than that.
node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$e2e_window" "$rounds" <<'JS' || e2e_fail "a round did not show its letter"
const http = require("http");
const { execFileSync } = require("child_process");
const [port, token, window, rounds] = process.argv.slice(2);
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const state = () =>
  new Promise((resolve, reject) => {
    const request = http.get(
      { host: "127.0.0.1", port, path: "/hook?name=preview.state", agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(body));
      });
    request.on("error", reject);
  });
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
(async () => {
  let shown = "T";
  const figures = [];
  for (let round = 1; round <= Number(rounds); ++round) {
    shown += "x";
    const start = performance.now();
    execFileSync("xdotool", ["key", "--window", window, "x"]);
    while (!(await state()).includes(`"text":"${shown}"`)) {
      if (performance.now() - start > 10000) throw new Error(`round ${round}: the preview did not show "${shown}"`);
      await pause(10);
    }
    const figure = Math.round(performance.now() - start);
    figures.push(figure);
    console.log(`round ${round}: ${figure} ms`);
    // The debounce and the autosave settle, so each round starts from a still studio.
    await pause(1500);
  }
  const sorted = [...figures].sort((a, b) => a - b);
  const median = sorted[Math.ceil(sorted.length / 2) - 1];
  const p95 = sorted[Math.ceil((sorted.length * 95) / 100) - 1];
  console.log(`key press to preview through the window: median ${median} ms, p95 ${p95} ms over ${sorted.length} rounds`);
  agent.destroy();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
e2e_stop_studio
