#!/usr/bin/env bash
# Measures the first git answer a user meets, in the real studio window under its own Xvfb, on
# two roads: the studio started on a project, and a second project opened in the running studio.
# Each is timed from the project being shown to its own changes being shown by the git session the
# git window draws: an event is shown with the first frame the window finishes after the studio's
# state first holds it (the state names the project's document as the open tab; its git part lists
# exactly what `git status --porcelain` lists there), so a figure is an upper bound by one frame.
# The command is timed on the same projects in the same round. The first project's changes shown
# while the second project is fail the run. The studio is asked over its debug control server
# every 2 ms on one kept-open connection. Prints each round, then min / median / max in ms.
#
# usage: scripts/git_first_status_in_window.sh <build dir> [rounds]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
rounds=${2:-5}
e2e_init "${1:-}" git-first-status
e2e_start_xvfb 1280x800
e2e_start_dbus
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# Two repositories made by the git command, each with changes of its own on disk.
state='{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
make_project() {
  local project=$e2e_work/$1
  cp -R "$e2e_source/examples/welcome" "$project"
  mkdir -p "$project/.tovik"
  printf '%s\n' "$state" > "$project/.tovik/state.json"
  (cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
    git config user.email tester@example.com && printf '%s\n' .tovik/ '.claude/skills/tovik-*/' '.claude/rules/tovik-*.md' \
      '.claude/agents/tovik-*.md' .mcp.json .claude/settings.local.json > .gitignore &&
    git add -A && git commit -qm "Initial project")
}
make_project first
make_project second
printf '\n// changed in the first project\n' >> "$e2e_work/first/tovik/main.tovik"
printf '\n// changed in the second project\n' >> "$e2e_work/second/tovik/main.tovik"
printf '{"greeting": "changed"}\n' > "$e2e_work/second/data/strings/de.arb"

node - "$e2e_studio" "$e2e_work/first" "$e2e_work/second" "$e2e_access" "$e2e_source" "$e2e_work" "$rounds" <<'JS' ||
const http = require("http");
const fs = require("fs");
const { spawn, execFileSync } = require("child_process");
const [studio, first, second, access, source, work, rounds] = process.argv.slice(2);
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const ask = ({ agent, port, token }, path) =>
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
const parsed = (text) => { try { return JSON.parse(text); } catch { return {}; } };
// The command's own answer and time: the paths it lists, sorted.
function porcelain(project) {
  const started = performance.now();
  const out = execFileSync("git", ["status", "--porcelain"], { cwd: project, encoding: "utf8" });
  const ms = performance.now() - started;
  return { ms, paths: out.split("\n").filter(Boolean).map((line) => line.slice(3)).sort() };
}
const shows = (state, project) => state.shell === true && state.activeFile === `${project}/tovik/main.tovik`;
const changesOf = (state) => state.git && Array.isArray(state.git.changes) ? [...state.git.changes].sort() : null;
const same = (a, b) => a !== null && a.length === b.length && a.every((path, i) => path === b[i]);

const framesOf = async (conn) => parsed(await ask(conn, "/hook?name=studio.frames")).frames ?? -1;

// Polls the studio until every event has been shown: an event holds in a state answer, and is shown
// with the first frame the window finishes after that answer (or by then, when the window draws
// no further frame within a second). `check` throws on a state that must never be shown.
async function watch(conn, deadline, events, check = () => {}) {
  for (;;) {
    const state = parsed(await ask(conn, "/hook?name=studio.state"));
    check(state);
    const now = performance.now();
    for (const event of events)
      if (event.heldAt === undefined && event.done(state)) event.heldAt = now;
    const frames = await framesOf(conn);
    for (const event of events) {
      if (event.heldAt === undefined || event.shownAt !== undefined) continue;
      if (event.frames === undefined) event.frames = frames;
      else if (frames > event.frames) event.shownAt = performance.now();
      else if (performance.now() - event.heldAt > 1000) event.shownAt = event.heldAt;
    }
    if (events.every((event) => event.shownAt !== undefined)) return;
    if (performance.now() > deadline) {
      const missing = events.filter((event) => event.shownAt === undefined).map((event) => event.what);
      throw new Error(`not shown within 60 s: ${missing.join(", ")}; git ${JSON.stringify(state.git ?? null)}`);
    }
    await pause(2);
  }
}

async function oneRound(round) {
  fs.rmSync(access, { force: true });
  const firstCommand = porcelain(first);
  const secondCommand = porcelain(second);
  const log = fs.openSync(`${work}/studio-git-${round}.log`, "w");
  const started = performance.now();
  const deadline = started + 60000;
  const child = spawn(studio, ["--open", first], { cwd: source, stdio: ["ignore", log, log] });
  const ended = new Promise((done) => child.on("exit", done));
  try {
    while (!fs.existsSync(access) || fs.statSync(access).size === 0) {
      if (performance.now() > deadline) throw new Error("the debug control server did not start");
      await pause(2);
    }
    const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
    const conn = { agent: new http.Agent({ keepAlive: true, maxSockets: 1 }), port, token };
    // The first road: the studio started on the first project.
    const startShown = { what: "the first project", done: (s) => shows(s, first) };
    const startStatus = { what: "the first project's changes",
                          done: (s) => shows(s, first) && same(changesOf(s), firstCommand.paths) };
    await watch(conn, deadline, [startShown, startStatus]);
    // The second road: another project opened in the running studio.
    const opener = { agent: new http.Agent({ keepAlive: true, maxSockets: 1 }), port, token };
    void ask(opener, `/hook?name=editor.open&path=${encodeURIComponent(second)}`);
    const openShown = { what: "the second project", done: (s) => shows(s, second) };
    const openStatus = { what: "the second project's changes",
                         done: (s) => shows(s, second) && same(changesOf(s), secondCommand.paths) };
    await watch(conn, deadline, [openShown, openStatus], (s) => {
      if (shows(s, second) && same(changesOf(s), firstCommand.paths))
        throw new Error("the first project's changes were shown for the second");
    });
    conn.agent.destroy();
    opener.agent.destroy();
    return {
      startShown: startShown.shownAt - started,
      start: Math.max(0, startStatus.shownAt - startShown.shownAt),
      open: Math.max(0, openStatus.shownAt - openShown.shownAt),
      command: (firstCommand.ms + secondCommand.ms) / 2,
    };
  } finally {
    child.kill("SIGTERM");
    await ended;
  }
}

const summary = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const at = (i) => Math.round(sorted[i] * 10) / 10;
  return `min ${at(0)} ms, median ${at(Math.floor(sorted.length / 2))} ms, max ${at(sorted.length - 1)} ms`;
};
(async () => {
  const figures = [];
  for (let round = 1; round <= Number(rounds); ++round) {
    const figure = await oneRound(round);
    figures.push(figure);
    console.log(`round ${round}: the project shown ${Math.round(figure.startShown)} ms after the start; its ` +
                `changes ${Math.round(figure.start)} ms after it; the second project's ${Math.round(figure.open)} ms ` +
                `after it; git status --porcelain ` +
                `${figure.command.toFixed(1)} ms`);
  }
  console.log(`start road: first status after the project shown: ${summary(figures.map((f) => f.start))}`);
  console.log(`open road: first status after the project shown: ${summary(figures.map((f) => f.open))}`);
  console.log(`git status --porcelain: ${summary(figures.map((f) => f.command))}`);
})().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
JS
  e2e_fail "a round did not show the first git answer"
