#!/usr/bin/env bash
# Measures how the studio answers while a git project with a large unignored folder of untracked
# files (a node_modules of <files> files) is open, beside the same folder without .git: the real
# program under its own Xvfb on a copy of the welcome example. For <seconds> the debug control
# server is asked every 100 ms for the frame count (`studio.frames`, made on the interface thread,
# so each time is how long a click would wait), while three refreshes of the git session are
# asked for by touching a document. Prints min / median / p99 / max for each run beside the goal
# (an answer within a frame or so: 50 ms), and the rows the git window lists. With the layout
# "spread" the files lie in top-level folders of 500 each, none large enough to fold into one
# row, so the status holds every one of them.
#
# usage: scripts/untracked_tree_in_window.sh <build dir> [files] [seconds] [node_modules|spread]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
files=${2:-150000}
seconds=${3:-30}
layout=${4:-node_modules}
e2e_init "${1:-}" untracked-tree
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_GIT_BIN=${TOVIK_GIT_BIN:-$e2e_build/app/tovik_git}

e2e_copy_example
root=$e2e_project/node_modules
[ "$layout" = spread ] && root=$e2e_project
python3 - "$root" "$files" <<'PY'
import os, sys
root, count = sys.argv[1], int(sys.argv[2])
for i in range(count):
    folder = os.path.join(root, "pkg%d" % (i // 500), "lib")
    if i % 500 == 0:
        os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "f%d.js" % i), "w") as out:
        out.write("module.exports = %d;\n" % i)
PY
echo "project: $files untracked files in the $layout layout"

# One run: the studio on the project, asked every 100 ms while three refreshes run.
measure() {
  e2e_start_studio
  e2e_wait_until 120 "the git session to settle" eval 'e2e_state | jq -e ".git.busy == \"\"" > /dev/null'
  node - "$e2e_access" "$seconds" > "$e2e_work/times" <<'JS' &
const http = require("http");
const fs = require("fs");
const [access, seconds] = process.argv.slice(2);
const { port, token } = JSON.parse(fs.readFileSync(access, "utf8"));
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const ask = (path) => new Promise((resolve) => {
  const request = http.get({ host: "127.0.0.1", port, path, agent, headers: { Authorization: `Bearer ${token}` } },
    (answer) => { answer.on("data", () => {}); answer.on("end", resolve); });
  request.on("error", resolve);
});
(async () => {
  const times = [];
  const started = performance.now();
  while (performance.now() - started < Number(seconds) * 1000) {
    const tick = performance.now();
    await ask("/hook?name=studio.frames");
    times.push(performance.now() - tick);
    await new Promise((done) => setTimeout(done, Math.max(0, 100 - (performance.now() - tick))));
  }
  const sorted = times.sort((a, b) => a - b);
  const at = (q) => sorted[Math.min(sorted.length - 1, Math.floor(q * sorted.length))].toFixed(1);
  console.log(`min ${sorted[0].toFixed(1)} median ${at(0.5)} p99 ${at(0.99)} max ${sorted[sorted.length - 1].toFixed(1)} ms (${sorted.length} asks; goal <= 50 ms)`);
})();
JS
  local probe=$!
  for _ in 1 2 3; do
    sleep "$((seconds / 4))"
    touch "$e2e_project/tovik/main.tovik"
  done
  wait "$probe"
  echo "$1 studio.frames $(cat "$e2e_work/times"); git window rows: $(e2e_state | jq ".git.changes | length") of $(e2e_state | jq ".git.changeCount // (.git.changes | length)")"
  e2e_stop_studio INT
}

(cd "$e2e_project" && git init -q -b main && printf '.tovik/\n.claude/\n.mcp.json\n' > .gitignore &&
  git add -A ':!node_modules' ':!pkg*' && git -c user.name=Bench -c user.email=bench@example.com commit -qm "Initial project")
measure "with .git:"
rm -rf "$e2e_project/.git"
measure "without .git:"
