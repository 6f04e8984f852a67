#!/usr/bin/env bash
# Measures a letter typed into a large document as a user meets it: the real program under its own
# Xvfb, on a copy of the welcome example whose tovik/main.tovik is the given document, open in the
# code editor. For each group of lines, real key presses (xdotool) go to each line in turn: five
# letters (KEY_TO_LETTER_BURST of them where set, a typist's line of 60 or more) at a typist's
# pace (one every 250 ms), each timed from the press written to one xdotool
# kept running for the whole run to the first frame the window put on screen after the studio took
# the key and its letter in ("studio.frames"), once the debug server's "editor.caret" shows the
# letter in the caret's line; Backspaces then take them out again. Each letter is also timed to
# the X server's own pixels of the caret's line changing (tools/x_pixel_watch): the band of the
# caret's line where the studio's state says the code pane draws it (read again after each
# letter), its upper rows only, above a finding's underline (the caret does not blink while a typist types); a first letter at each
# place, not counted, opens what a letter opens there. Prints each group's rounds, each also from the
# studio's taking the key in, and its median and 99th percentile in milliseconds, by the frame
# stamp and on the pixels; then the studio's resident memory once settled before the first letter
# and the largest it reached while typing (sampled every 100 ms, the process and its children).
# A letter or its frame that shows late (a stalled machine) is timed as late as it showed; only a
# letter that never shows, or shows elsewhere in the line, ends the run, saying which.
#
# The document's first element must show the text "Large document shown"; the document "-" keeps
# the example's own, whose preview shows "Pressed 0 times".
#
# usage: scripts/key_to_letter_in_window.sh <build dir> <document file|-> <label>=<line>:<column>[,<line>:<column>...]...
#   lines and columns count from 1; each group's lines are visited in turn, one letter each.
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
document_file=${2:?usage: $0 <build dir> <document file|-> <label>=<line>:<column>...}
marker="Large document shown"
if [ "$document_file" = - ]; then marker="Pressed 0 times"; else document_file=$(realpath "$document_file"); fi
e2e_init "${1:-}" key-to-letter
shift 2
[ "$#" -gt 0 ] || e2e_fail "no group of lines to type in"
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

open_main='{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
e2e_copy_example "$open_main"
[ "$document_file" = - ] || cp "$document_file" "$e2e_document"
echo "document: $(stat -c %s "$e2e_document") bytes"

# Started as e2e_start_studio starts it, without waiting on "studio.state": with a large
# document's findings in it, that report is slow to make.
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio" --open "$e2e_project") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 60 "the debug control server to start" test -s "$e2e_access"
caret_on_main() { e2e_hook editor.caret | jq -e '.activeFile // "" | endswith("/tovik/main.tovik")'; }
e2e_wait_until 120 "the large document open in the code editor" caret_on_main
e2e_wait_preview 180 "any(.nodes[]?; .text == \"$marker\")" "the preview to show the document"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
xdotool mousemove --window "$e2e_window" 640 5

# One program presses and polls: one xdotool reads the presses line by line, and the debug server
# is asked over one kept-open connection, so neither a program's start nor the poll's pace is in
# the figure.
node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$e2e_window" "$e2e_studio_pid" "${KEY_TO_LETTER_BURST:-5}" \
  "$e2e_build/tools/x_pixel_watch/tovik_x_pixel_watch" "$@" <<'JS' || e2e_fail "a round did not show its letter"
const http = require("http");
const { spawn } = require("child_process");
const fs = require("fs");
const readline = require("readline");
const [port, token, window, studioPid, burstWord, pixelWatch, ...groups] = process.argv.slice(2);
// Letters typed at each place, one every `cadence` ms.
const burst = Number(burstWord);
const cadence = 250;
// Resident kilobytes of the process and its descendants (the preview's guest among them).
const residentKb = (pid) => {
  let total = 0;
  try {
    total = Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))?.[1] ?? 0);
    for (const task of fs.readdirSync(`/proc/${pid}/task`))
      for (const child of fs.readFileSync(`/proc/${pid}/task/${task}/children`, "utf8").split(" ").filter(Boolean))
        total += residentKb(child);
  } catch {}
  return total;
};
const studioKb = () => Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${studioPid}/status`, "utf8"))?.[1] ?? 0);
let typing = false, typingPeakKb = 0, typingPeakTreeKb = 0;
const sampler = setInterval(() => {
  if (!typing) return;
  typingPeakKb = Math.max(typingPeakKb, studioKb());
  typingPeakTreeKb = Math.max(typingPeakTreeKb, residentKb(studioPid));
}, 100);
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const ask = (path) =>
  new Promise((resolve, reject) => {
    const request = http.get(
      { host: "127.0.0.1", port, path, agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(body));
      });
    request.on("error", reject);
  });
const caret = async () => JSON.parse(await ask("/hook?name=editor.caret"));
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
// The system's monotonic clock in milliseconds, the clock of the studio's own stamps.
const now = () => Number(process.hrtime.bigint() / 1000n) / 1000;
const xdotool = spawn("xdotool", ["-"], { stdio: ["pipe", "ignore", "inherit"] });
xdotool.on("exit", (code) => {
  console.error(`xdotool ended (${code})`);
  process.exit(1);
});
const send = (command) => xdotool.stdin.write(`${command}\n`);
const press = (...keys) => send(`key --window ${window} ${keys.join(" ")}`);
const waitUntil = async (what, read, holds, seconds, every) => {
  const start = now();
  for (;;) {
    const state = await read();
    if (holds(state)) return state;
    if (now() - start > seconds * 1000) throw new Error(`${what}; last: ${JSON.stringify(state)}`);
    await pause(every);
  }
};
const waitFor = (what, holds, seconds = 60, every = 5) => waitUntil(what, caret, holds, seconds, every);
// The machine's load and the share of the last 10 s in which every task waited for memory or
// for the disk, where the kernel tells.
const stalls = () => {
  const read = (file) => { try { return fs.readFileSync(file, "utf8"); } catch { return ""; } };
  const full = (kind) => /full avg10=([0-9.]+)/.exec(read(`/proc/pressure/${kind}`))?.[1] ?? "?";
  return `load ${read("/proc/loadavg").split(" ").slice(0, 3).join(" ")}, all waiting for memory ${full("memory")} %, ` +
         `for the disk ${full("io")} %`;
};
// A letter the studio takes in late is timed as late as it came; only one that never comes, or
// lands elsewhere in the line, ends the run, and the run says which.
const lateBound = 120;
const waitForLetter = async (line, shown) => {
  const holds = (state) => state.line === line && state.text === shown;
  try {
    return await waitFor(`line ${line} showing its letter`, holds, 10, 2);
  } catch {
    const start = now();
    for (;;) {
      const state = await caret();
      if (holds(state)) {
        console.log(`line ${line}: a letter came late, ${(10 + (now() - start) / 1000).toFixed(1)} s after its key; ` +
                    `the machine then: ${stalls()}`);
        return state;
      }
      if (now() - start > lateBound * 1000) {
        const letters = (text) => (text.match(/x/g) || []).length;
        const how = state.line === line && letters(state.text ?? "") === letters(shown) ? "landed elsewhere in the line"
                                                                                         : "was never taken in";
        throw new Error(`a letter ${how} (${lateBound + 10} s after its key; ${stalls()}); last: ${JSON.stringify(state)}`);
      }
      await pause(20);
    }
  }
};
// The caret to LINE:COLUMN through quick open (Control+P, once it shows, ":LINE", Enter: which
// also gives the editor the keyboard), then Home (twice where the first stops at the indentation)
// and Right.
const goTo = async (line, column) => {
  press("ctrl+p");
  const start = now();
  while (!(await ask("/hook?name=studio.state&problems=none")).includes('"quickOpen":true')) {
    if (now() - start > 30000) throw new Error("Control+P did not show quick open");
    await pause(50);
  }
  send(`type --window ${window} --delay 20 :${line}`);
  await pause(200);
  press("Return");
  // Quick open closed as well: on the line the caret already stood on, the caret alone would
  // not tell that Enter was taken.
  while ((await ask("/hook?name=studio.state&problems=none")).includes('"quickOpen":true')) {
    if (now() - start > 60000) throw new Error("Enter did not close quick open");
    await pause(50);
  }
  await waitFor(`the caret on line ${line}`, (state) => state.line === line);
  press("Home");
  await pause(200);
  if ((await caret()).column !== 1) press("Home");
  await waitFor(`the caret at the start of line ${line}`, (state) => state.column === 1);
  if (column > 1) press(...Array(column - 1).fill("Right"));
  return waitFor(`the caret at ${line}:${column}`, (state) => state.line === line && state.column === column);
};
// A watcher of a rectangle of the window's pixels, asked one line at a time.
const watchPixels = (x, y, width, height, least) => {
  const watcher = spawn(pixelWatch, [window, ...[x, y, width, height, least].map((n) => String(Math.round(n)))],
                        { stdio: ["pipe", "pipe", "inherit"] });
  const answers = [], waiting = [];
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
// The code pane's text below its tabs and above the status bar, where the caret's line shows.
const codePane = async () => JSON.parse(await ask("/hook?name=studio.state&problems=none")).code;
const percentile = (sorted, percent) => sorted[Math.min(sorted.length - 1, Math.ceil((sorted.length * percent) / 100) - 1)];
(async () => {
  // Settled: the document shown, its analysis and preview done, nothing typed yet.
  await pause(3000);
  const settledKb = studioKb(), settledTreeKb = residentKb(studioPid);
  for (const group of groups) {
    const [label, list] = group.split("=");
    const places = list.split(",").map((place) => place.split(":").map(Number));
    const figures = [], onPixels = [];
    const peakBefore = typingPeakKb;
    typingPeakKb = 0;
    for (const [line, column] of places) {
      const before = await goTo(line, column);
      // What the quick open's wait started (the render, the chips) settles before the typist
      // starts, so the memory while typing is the typing's own.
      await pause(2500);
      let shown = before.text;
      // The caret line's band on the X server's pixels, from where the pane draws its lines; its
      // upper rows only, above a finding's underline. The first letter, not counted, opens what
      // a letter opens there (a completion list, the scope's guide).
      // The band follows the line when the pane scrolls it elsewhere between two letters (the
      // pane is read after each letter is timed).
      let bandTop = null, band = null;
      const placeBand = async () => {
        const code = await codePane();
        const lineTop = code.textTop + (line - 1) * code.lineHeight - code.scrollTop;
        if (lineTop === bandTop) return;
        if (band) band.end();
        bandTop = lineTop;
        band = watchPixels(code.x, lineTop + 2, code.width, Math.max(4, code.lineHeight - 7), 4);
      };
      await placeBand();
      if ((await band.ask("mark")) !== "marked") throw new Error("the window's pixels cannot be read");
      const drawn = band.ask(`wait ${(lateBound + 15) * 1000}`);
      shown = shown.slice(0, column - 1) + "x" + shown.slice(column - 1);
      press("x");
      if (!Number.isFinite(Number(await drawn))) throw new Error(`line ${line}'s band did not show its first letter`);
      await waitForLetter(line, shown);
      await pause(cadence);
      typing = true;
      for (let letter = 1; letter <= burst; ++letter) {
        shown = shown.slice(0, column - 1 + letter) + "x" + shown.slice(column - 1 + letter);
        if ((await band.ask("mark")) !== "marked") throw new Error("the window's pixels cannot be read");
        const changed = band.ask(`wait ${(lateBound + 15) * 1000}`);
        const start = now();
        press("x");
        await waitForLetter(line, shown);
        // A frame that comes late is timed as late as it came, as a late letter is.
        const frames = await waitUntil(`a frame after the letter on line ${line}`,
                                       async () => JSON.parse(await ask("/hook?name=studio.frames")),
                                       (answer) => answer.keyPressedAt / 1000 > start && answer.keyShownAt !== null,
                                       lateBound, 2);
        const figure = frames.keyShownAt / 1000 - start;
        if (figure > 10000) console.log(`line ${line}: a frame came late, ${(figure / 1000).toFixed(1)} s after its key; ` +
                                        `the machine then: ${stalls()}`);
        figures.push(figure);
        const inStudio = (frames.keyShownAt - frames.keyPressedAt) / 1000;
        const changedAt = Number(await changed);
        if (!Number.isFinite(changedAt)) {
          const code = await codePane();
          throw new Error(`line ${line}'s pixels did not change with its letter (its band at ${bandTop}, the line now at ` +
                          `${code.textTop + (line - 1) * code.lineHeight - code.scrollTop})`);
        }
        const pixels = changedAt / 1000 - start;
        onPixels.push(pixels);
        console.log(`${label} line ${line}: ${figure.toFixed(1)} ms, ${inStudio.toFixed(1)} ms from the studio taking the key in, ` +
                    `${pixels.toFixed(1)} ms on the X server's pixels`);
        // Read between letters, never just before a key: the report is work on the studio's loop.
        await placeBand();
        // A typist's pace: what each letter starts (the analysis, the preview) meets the next one.
        await pause(Math.max(0, cadence - (now() - start)));
      }
      typing = false;
      band.end();
      press("Escape", ...Array(burst + 1).fill("BackSpace"), "Escape");
      await waitFor(`line ${line} without its letters`, (state) => state.text === before.text);
      // The render debounce, the analysis and the autosave settle, so each place starts from a
      // still studio.
      await pause(1500);
    }
    const sorted = [...figures].sort((a, b) => a - b);
    console.log(`${label}: key to letter p50 ${percentile(sorted, 50).toFixed(1)} ms, p99 ${percentile(sorted, 99).toFixed(1)} ms over ${sorted.length} rounds, typing peak ${(typingPeakKb / 1024).toFixed(0)} MB`);
    const seen = [...onPixels].sort((a, b) => a - b);
    console.log(`${label}: on the X server's pixels p50 ${percentile(seen, 50).toFixed(1)} ms, p99 ${percentile(seen, 99).toFixed(1)} ms over ${seen.length} rounds`);
    typingPeakKb = Math.max(typingPeakKb, peakBefore);
  }
  const mb = (kb) => (kb / 1024).toFixed(0);
  console.log(`memory: settled ${mb(settledKb)} MB, typing peak ${mb(typingPeakKb)} MB; ` +
              `with its children: settled ${mb(settledTreeKb)} MB, typing peak ${mb(typingPeakTreeKb)} MB`);
  clearInterval(sampler);
  agent.destroy();
  xdotool.removeAllListeners("exit");
  xdotool.stdin.end();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
e2e_stop_studio
