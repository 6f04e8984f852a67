#!/usr/bin/env bash
# Measures what a user sees at launch: from starting the studio program on a copy of the welcome
# example (developer mode, its page in a tab) to the first frame drawn once the studio shows the
# project, under its own Xvfb. The studio is asked over its debug control server every 5 ms, on
# one kept-open connection: the figure is an upper bound by at most one poll. Prints each round,
# then the median and the largest in milliseconds.
#
# usage: scripts/start_to_project_shown.sh <build dir> [rounds] [studio program, beside the build's]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
rounds=${2:-5}
e2e_init "${1:-}" start-to-project
e2e_studio=${3:-$e2e_studio}
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

node - "$e2e_studio" "$e2e_project" "$e2e_access" "$e2e_source" "$e2e_work" "$rounds" <<'JS' || e2e_fail "a start did not show the project"
const http = require("http");
const fs = require("fs");
const { spawn } = require("child_process");
const [studio, project, access, source, work, rounds] = process.argv.slice(2);
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const hook = (agent, port, token, name) =>
  new Promise((resolve) => {
    const request = http.get(
      { host: "127.0.0.1", port, path: `/hook?name=${name}`, agent, headers: { Authorization: `Bearer ${token}` } },
      (answer) => {
        let body = "";
        answer.on("data", (chunk) => (body += chunk));
        answer.on("end", () => resolve(body));
      });
    request.on("error", () => resolve(""));
  });
const shows = (state) => /"shell":true/.test(state) && /"activeFile":"[^"]*\/tovik\/main\.tovik"/.test(state);
const framesOf = (text) => { try { return JSON.parse(text).frames ?? -1; } catch { return -1; } };

async function oneStart(round) {
  fs.rmSync(access, { force: true });
  const log = fs.openSync(`${work}/studio-start-${round}.log`, "w");
  const started = performance.now();
  const child = spawn(studio, ["--open", project], { cwd: source, stdio: ["ignore", log, log] });
  const ended = new Promise((done) => child.on("exit", done));
  try {
    while (!fs.existsSync(access) || fs.statSync(access).size === 0) {
      if (performance.now() - started > 60000) throw new Error("the debug control server did not start");
      await pause(2);
    }
    const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
    const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
    let framesWhenShown = -1;
    for (;;) {
      if (performance.now() - started > 60000) throw new Error("the project was not shown within 60 s");
      if (framesWhenShown < 0) {
        if (shows(await hook(agent, port, token, "studio.state")))
          framesWhenShown = framesOf(await hook(agent, port, token, "studio.frames"));
      } else if (framesOf(await hook(agent, port, token, "studio.frames")) > framesWhenShown) {
        agent.destroy();
        return Math.round(performance.now() - started);
      }
      await pause(5);
    }
  } finally {
    child.kill("SIGTERM");
    await ended;
  }
}

(async () => {
  const figures = [];
  for (let round = 1; round <= Number(rounds); ++round) {
    const figure = await oneStart(round);
    figures.push(figure);
    console.log(`round ${round}: ${figure} ms`);
  }
  figures.sort((a, b) => a - b);
  console.log(`start to the project shown: median ${figures[Math.floor(figures.length / 2)]} ms, largest ${figures[figures.length - 1]} ms over ${figures.length} starts`);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
