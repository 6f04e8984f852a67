#!/usr/bin/env bash
# Measures typing in the studio window on a large project at once: the real program under its own
# Xvfb on a copy of the welcome example with DOCUMENTS interface documents (one in a hundred with
# an unknown element) and DATA data files more (3,000 and 20,000 unless given), its main.tovik open
# in the code editor. It prints the times from the program's start to the shell shown and from
# there to the caret placed in the open document, then presses a key every few tens of
# milliseconds while the studio lists, indexes and sweeps the project, each time until the studio
# reports the caret one column on, and prints the p50, p99 and largest of those waits, then the
# same of 50 keys once the sweep has listed every document's problem. The keys go through one
# xdotool kept running, and each is also timed to the X server's own pixels of the caret's line
# changing (tools/x_pixel_watch), the figure a user sees; the debug server's report includes up
# to one poll of it (a few milliseconds), so it is an upper bound.
#
# usage: scripts/project_sweep_typing_in_window.sh <build dir> [keys] [documents] [data files]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
keys=${2:-300}
documents=${3:-3000}
data_files=${4:-20000}
e2e_init "${1:-}" sweep-typing
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
node - "$e2e_project" "$documents" "$data_files" <<'JS'
const fs = require("fs");
const path = require("path");
const root = process.argv[2];
const [documents, dataFiles] = process.argv.slice(3).map(Number);
for (let folder = 0; folder < 30; ++folder) {
  fs.mkdirSync(path.join(root, "tovik/generated/part" + folder), { recursive: true });
  fs.mkdirSync(path.join(root, "data/items/part" + folder), { recursive: true });
}
for (let i = 0; i < documents; ++i) {
  let text = "Column spacing: 8\n";
  for (let row = 0; row < 20; ++row) {
    text += `  Row spacing: 4\n    Text "Row ${row} of ${i}"\n`;
    text += '    Container width: 40 height: 40 color: "#FF334455"\n';
  }
  if (i % 100 === 0) text += '  Blink "unknown"\n';
  fs.writeFileSync(path.join(root, `tovik/generated/part${i % 30}/page${i}.tovik`), text);
}
for (let i = 0; i < dataFiles; ++i)
  fs.writeFileSync(path.join(root, `data/items/part${i % 30}/item${i}.json`), `{"id": ${i}, "title": "item"}\n`);
JS

# The studio as e2e_start_studio starts it, without its waits: the script's own program watches
# the start closely.
e2e_run=1
e2e_log="$e2e_work/studio-$e2e_run.log"
rm -f "$e2e_access"
launched=$(date +%s%3N)
(cd "$e2e_source" && exec "$e2e_studio" --open "$e2e_project") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!

echo "project: $(find "$e2e_project" -type f | wc -l) files"
node - "$e2e_access" "$e2e_studio_pid" "$keys" "$launched" "$documents" \
  "$e2e_build/tools/x_pixel_watch/tovik_x_pixel_watch" <<'JS' || e2e_fail "the typing run did not finish"
const fs = require("fs");
const http = require("http");
const readline = require("readline");
const { execFileSync, spawn } = require("child_process");
const [access, pid, keys, launched, documents, pixelWatch] = process.argv.slice(2);
// Every hundredth document holds an unknown element: the sweep's count once done.
const sweptProblems = Math.ceil(Number(documents) / 100);
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const bound = (start, seconds, what) => {
  if (performance.now() - start > seconds * 1000) throw new Error(`no ${what} within ${seconds} s`);
};
(async () => {
  const started = performance.now();
  while (!fs.existsSync(access) || fs.statSync(access).size === 0) {
    bound(started, 120, "debug control server");
    await pause(5);
  }
  const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
  const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
  const hook = (name) =>
    new Promise((resolve) => {
      const request = http.get(
        { host: "127.0.0.1", port, path: `/hook?name=${name}`, agent, headers: { Authorization: `Bearer ${token}` } },
        (answer) => {
          let body = "";
          answer.on("data", (chunk) => (body += chunk));
          answer.on("end", () => {
            try {
              resolve(JSON.parse(body));
            } catch {
              resolve({});
            }
          });
        });
      request.on("error", () => resolve({}));
    });
  const state = () => hook("studio.state");
  // While a key is waited for, only the caret is asked: the whole state's report (the chat's
  // terminal, the surfaces, the problems) would take the interface thread from the key.
  const caret = () => hook("editor.caret");
  let shown;
  while (!(shown = await state()).shell) {
    bound(started, 120, "studio shell");
    await pause(2);
  }
  const shellAt = performance.now();
  const shellMs = Date.now() - Number(launched);
  // Placed: the open document's caret reported and the code editor laid out on screen.
  while (!(shown.activeFile && shown.caret && shown.code)) {
    bound(shellAt, 120, "caret in the open document");
    await pause(2);
    shown = await state();
  }
  const caretMs = Math.round(performance.now() - shellAt);
  console.log(`shell shown ${shellMs} ms after start, caret placed ${caretMs} ms after the shell`);

  const window = execFileSync("xdotool", ["search", "--sync", "--pid", pid, "--name", "TOVIK"]).toString().split("\n")[0];
  // Without a window manager the keyboard follows the pointer. A click in the code editor gives
  // it the keys; Control+Home and End put the caret after the first line's comment, where letters
  // change no element.
  const code = shown.code;
  execFileSync("xdotool", ["mousemove", "--window", window, String(code.x + code.width / 2), "400", "click", "1"]);
  execFileSync("xdotool", ["key", "--window", window, "ctrl+Home", "End"]);
  const problemsAtStart = (shown.problems || []).length;
  const endAt = performance.now();
  while (!(shown.caret.line === 1 && shown.caret.column > 1)) {
    bound(endAt, 30, "caret at the end of the first line");
    await pause(5);
    shown = await state();
  }
  let column = shown.caret.column;
  // The system's monotonic clock in milliseconds, the pixel watcher's clock.
  const now = () => Number(process.hrtime.bigint() / 1000n) / 1000;
  const xdotool = spawn("xdotool", ["-"], { stdio: ["pipe", "ignore", "inherit"] });
  const press = (key) => xdotool.stdin.write(`key --window ${window} ${key}\n`);
  // The first line's band on the X server's pixels, from where the pane draws its lines; its
  // upper rows only, above a finding's underline. The caret does not blink while keys come.
  const pane = shown.code;
  if (!Number.isFinite(pane.textTop)) throw new Error(`the code pane's lines are not placed: ${JSON.stringify(pane)}`);
  const lineTop = pane.textTop - pane.scrollTop;
  const watcher = spawn(pixelWatch, [window, ...[pane.x, lineTop + 2, pane.width, Math.max(4, pane.lineHeight - 7), 4]
    .map((n) => String(Math.round(n)))], { stdio: ["pipe", "pipe", "inherit"] });
  const answers = [], waiting = [];
  readline.createInterface({ input: watcher.stdout }).on("line", (line) =>
    waiting.length ? waiting.shift()(line) : answers.push(line));
  const ask = (command) => {
    watcher.stdin.write(`${command}\n`);
    return new Promise((resolve) => (answers.length ? resolve(answers.shift()) : waiting.push(resolve)));
  };
  // One key at a time, each until the editor reports it and its line's pixels change, a typist's
  // pause between them.
  let largest;
  const key = async () => {
    if ((await ask("mark")) !== "marked") throw new Error("the window's pixels cannot be read");
    const changed = ask("wait 30000");
    const started = performance.now();
    const start = now();
    press("x");
    while ((await caret()).column !== column + 1) bound(started, 30, `letter ${column} in the editor`);
    const reported = now() - start;
    const changedAt = Number(await changed);
    if (!Number.isFinite(changedAt)) throw new Error(`the first line's pixels did not change with letter ${column}`);
    column += 1;
    return { reported, pixels: changedAt / 1000 - start, sinceShell: started - shellAt };
  };
  const spread = (values) => {
    const sorted = [...values].sort((a, b) => a - b);
    const at = (share) => sorted[Math.min(sorted.length - 1, Math.floor(share * sorted.length))].toFixed(1);
    return `p50 ${at(0.5)} ms, p99 ${at(0.99)} ms, max ${at(1)} ms over ${sorted.length} keys`;
  };
  // Every few tens of letters the line is taken back, so that it stays within the pane's width.
  const home = column;
  const takeBack = async () => {
    xdotool.stdin.write(`key --window ${window} ${Array(column - home).fill("BackSpace").join(" ")}\n`);
    const from = performance.now();
    while ((await caret()).column !== home) bound(from, 30, "the line taken back");
    column = home;
    await pause(20);
  };
  const type = async (count) => {
    const waits = [], onPixels = [];
    largest = undefined;
    for (let pressed = 0; pressed < count; ++pressed) {
      if (column - home >= 40) await takeBack();
      const { reported, pixels, sinceShell } = await key();
      waits.push(reported);
      onPixels.push(pixels);
      if (pixels > (largest?.ms ?? 0)) largest = { ms: pixels, key: pressed + 1, sinceShell };
      await pause(20);
    }
    return { reported: spread(waits), pixels: spread(onPixels) };
  };
  const during = await type(Number(keys));
  shown = await state();
  const problemsAfter = (shown.problems || []).length;
  console.log(`problems listed: ${problemsAtStart} at the first key, ${problemsAfter} after the last (${sweptProblems} once swept)`);
  console.log(`key to letter while the project is swept: ${during.reported}`);
  console.log(`on the X server's pixels while the project is swept: ${during.pixels}`);
  console.log(`the largest wait on the pixels: key ${largest.key}, pressed ${Math.round(largest.sinceShell)} ms after the shell`);
  // The same once the sweep has listed every document's problem, for comparison; a first key,
  // not counted, after the wait stops the caret's blink.
  const sweptFrom = performance.now();
  while ((shown.problems || []).length < sweptProblems) {
    bound(sweptFrom, 600, "end of the sweep");
    await pause(200);
    shown = await state();
  }
  await key();
  await pause(20);
  const swept = await type(50);
  console.log(`key to letter once the project is swept: ${swept.reported}`);
  console.log(`on the X server's pixels once the project is swept: ${swept.pixels}`);
  watcher.stdin.end();
  xdotool.stdin.end();
  agent.destroy();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
e2e_stop_studio
