#!/usr/bin/env bash
# Measures how the studio answers while a project with about 40,000 analysis findings is open, as
# a user meets it: the real program under its own Xvfb, on a copy of the welcome example with
# <documents> extra documents in tovik/, each holding <rows> Text elements that call a function
# the language does not have (one "unknown function" warning a row, counted in the status bar). From the project being shown, for
# <seconds>, the debug control server is asked every second for two small answers: the frame
# count (`studio.frames`) and the caret (`editor.caret`), each on its own kept-open connection.
# Both are made on the interface thread, so each time is how long a click or a key would wait.
# The whole state report (`studio.state`, every finding in it, as JSON) is asked after them.
# Prints min / median / p99 / max per 30 s slice beside the goal (an answer within a frame or
# so: 50 ms), then the number of findings the problems list holds at the end. With "problems" as
# the fifth argument, the problems list is opened first by a click on the status bar's counts.
# Then <letters> keys are typed into the open document's first line, each a typist's pause after
# the last was shown, and the waits from key to the caret one column on are printed the same way.
#
# usage: scripts/many_findings_in_window.sh <build dir> [seconds] [documents] [rows] [problems] [letters]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
seconds=${2:-180}
documents=${3:-200}
rows=${4:-200}
open_problems=${5:-}
letters=${6:-60}
e2e_init "${1:-}" many-findings
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
for ((d = 1; d <= documents; ++d)); do
  awk -v rows="$rows" -v d="$d" 'BEGIN {
    print "Column key: findings" d
    for (r = 1; r <= rows; ++r) printf "  Text {noSuchFunction(%d)}\n", r
  }' > "$e2e_project/tovik/findings_$d.tovik"
done
echo "project: $documents documents of $rows warned rows each ($((documents * rows)) findings made)"

e2e_start_studio
if [ "$open_problems" = problems ]; then
  e2e_wait_until 60 "the problem counts on screen" e2e_found "key=status-problems"
  at=$(e2e_found "key=status-problems")
  e2e_click ${at% *} ${at#* }
  e2e_wait_state 60 '"problemsShown":true' "the problems list to open"
fi
echo "studio pid $e2e_studio_pid: shown; measuring for $seconds s"

node - "$e2e_access" "$seconds" "$e2e_studio_pid" "$letters" <<'JS' || e2e_fail "the measurement failed"
const http = require("http");
const fs = require("fs");
const { execFileSync } = require("child_process");
const [access, seconds, pid, letters] = process.argv.slice(2);
const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const connection = () => new http.Agent({ keepAlive: true, maxSockets: 1 });
const ask = (agent, path) =>
  new Promise((resolve) => {
    const request = http.get(
      { host: "127.0.0.1", port, path, agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(body));
      });
    request.on("error", () => resolve(""));
  });
const timed = async (agent, path) => {
  const started = performance.now();
  await ask(agent, path);
  return performance.now() - started;
};
const goalMs = 50;
const figures = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
  return `min ${sorted[0].toFixed(1)} median ${at(0.5)} p99 ${at(0.99)} max ${sorted[sorted.length - 1].toFixed(1)} ms`;
};
(async () => {
  const probes = [
    { name: "studio.frames", agent: connection(), times: [] },
    { name: "editor.caret", agent: connection(), times: [] },
    // The whole state report: the one small-looking answer that carries every finding.
    { name: "studio.state", agent: connection(), times: [] },
  ];
  const started = performance.now();
  const slices = [];
  while (performance.now() - started < Number(seconds) * 1000) {
    const tick = performance.now();
    const slice = Math.floor((tick - started) / 30000);
    slices[slice] ??= probes.map(() => []);
    for (const [i, probe] of probes.entries())
      slices[slice][i].push(await timed(probe.agent, `/hook?name=${probe.name}`));
    await pause(Math.max(0, 1000 - (performance.now() - tick)));
  }
  for (const [slice, values] of slices.entries()) {
    if (!values) continue;
    const from = slice * 30, to = Math.min(Number(seconds), from + 30);
    for (const [i, probe] of probes.entries())
      console.log(`${String(from).padStart(3)}-${String(to).padStart(3)} s ${probe.name.padEnd(14)} ` +
                  `${figures(values[i])} (${values[i].length} asks; goal <= ${goalMs} ms)`);
  }
  for (const [i, probe] of probes.entries())
    console.log(`whole run ${probe.name.padEnd(14)} ${figures(slices.flatMap((s) => s ? s[i] : []))}`);
  const stateAgent = connection();
  const stateStarted = performance.now();
  const state = JSON.parse((await ask(stateAgent, "/hook?name=studio.state")) || "{}");
  const stateMs = performance.now() - stateStarted;
  const problems = Array.isArray(state.problems) ? state.problems : [];
  console.log(`findings in the problems list at the end: ${problems.length} ` +
              `(warnings: ${problems.filter((p) => p.severity === "warning").length}); ` +
              `studio.state answered in ${stateMs.toFixed(0)} ms`);
  // A typist's line: without a window manager the keyboard follows the pointer, so a click in the
  // code editor gives it the keys; Control+Home and End put the caret after the first line's
  // comment, where letters change no element.
  const window = execFileSync("xdotool", ["search", "--sync", "--pid", pid, "--name", "TOVIK"]).toString().split("\n")[0];
  const caretAgent = connection();
  const caret = async () => JSON.parse((await ask(caretAgent, "/hook?name=editor.caret")) || "{}");
  execFileSync("xdotool", ["mousemove", "--window", window, String(state.code.x + state.code.width / 2), "400", "click", "1"]);
  execFileSync("xdotool", ["key", "--window", window, "ctrl+Home", "End"]);
  const bound = (start, what) => {
    if (performance.now() - start > 30000) throw new Error(`no ${what} within 30 s`);
  };
  const placed = performance.now();
  let shown;
  while (!((shown = await caret()).line === 1 && shown.column > 1)) bound(placed, "caret at the end of the first line");
  let column = shown.column;
  const waits = [];
  for (let key = 0; key < Number(letters); ++key) {
    const start = performance.now();
    execFileSync("xdotool", ["key", "--window", window, "x"]);
    while ((await caret()).column !== column + 1) bound(start, `letter ${key + 1} in the editor`);
    waits.push(performance.now() - start);
    column += 1;
    await pause(20);
  }
  if (waits.length) console.log(`key to letter with the findings listed ${figures(waits)} over ${waits.length} keys (goal <= ${goalMs} ms)`);
  caretAgent.destroy();
  for (const probe of probes) probe.agent.destroy();
  stateAgent.destroy();
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
e2e_stop_studio
