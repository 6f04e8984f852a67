#!/usr/bin/env bash
# The git window in the real studio: under its own Xvfb, on a copy of the welcome example that
# the git command line made a repository, with our engine as TOVIK_GIT_BIN. A click on the top
# bar's Git button opens the window; an edit of a screen shows in its change list; a typed
# message and Commit make `git log -1` show the commit, and the history's lanes are drawn; a
# later change on disk reaches the open window by itself; a branch made in the window is checked
# out with the change, and a branch's button switches back. An https remote (git http-backend
# behind node with Basic auth and a certificate made for this run) refuses a wrong token and is
# connected with the token written into its address, which the window, the logs and the project
# never show; Push sends the commits; a pull that stops on an ARB file both sides changed is
# resolved in the window by the key proposal and continued.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" git-e2e
e2e_start_xvfb 1280x800
# The native window, which the shipped git window document falls back to.
e2e_native_git_window
e2e_copy_example
project=$e2e_project
export TOVIK_GIT_BIN="$e2e_build/app/tovik_git"
[ -x "$TOVIK_GIT_BIN" ] || e2e_fail "no engine at $TOVIK_GIT_BIN"
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
# The system picks the tool server's port, so that runs side by side never meet.
export TOVIK_MCP_PORT=0

(cd "$project" && git init -q -b main && git config user.name "Studio Tester" &&
  git config user.email tester@example.com && printf '.tovik/\n' > .gitignore &&
  git add -A && git commit -qm "Initial project" &&
  git checkout -qb side && echo '// feature' >> tovik/main.tovik && git commit -qam "Feature work" &&
  git checkout -q main && git merge -q --no-ff side -m "Merge side")

# The remote: a bare repository served over https, the token known only to this script.
https_token="s3cret-$RANDOM$RANDOM"
git init -q --bare -b main "$e2e_work/served/remote.git"
git -C "$e2e_work/served/remote.git" config http.receivepack true
(cd "$e2e_work" && openssl req -x509 -newkey rsa:2048 -nodes -days 1 -subj /CN=localhost \
  -addext subjectAltName=DNS:localhost -keyout key.pem -out cert.pem 2> /dev/null)
export SSL_CERT_FILE="$e2e_work/cert.pem"
node "$e2e_source/tools/tovik_git/tests/data/https_git_server.js" "$e2e_work/served" "$e2e_work/key.pem" \
  "$e2e_work/cert.pem" tester "$https_token" > "$e2e_work/https.port" 2> "$e2e_work/https.log" &
https_pid=$!
trap 'e2e_stop_pid "$https_pid"; e2e_cleanup' EXIT
e2e_wait_until 30 "the https git server to listen" test -s "$e2e_work/https.port"
https_url="https://tester@localhost:$(head -1 "$e2e_work/https.port")/remote.git"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_state() { e2e_wait_until 30 "$2" state_holds "$1"; }
centre_of() {
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  e2e_found "$1"
}
tap() {
  local at
  at=$(centre_of "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
xdotool windowactivate --sync "$e2e_window" 2>/dev/null || true
wait_state '.git.branch == "main"' "the git session to open the project's repository"

# An edit of a screen outside the studio, then the window: it refreshes as it opens.
printf '\n// edited for the git window\n' >> "$project/tovik/main.tovik"
tap "key=topbar-git"
wait_state '.git.window == true' "the Git button to open the git window"
wait_state '.git.changes | index("tovik/main.tovik") != null' "the edited screen in the change list"
centre_of "key=git-change-tovik/main.tovik" > /dev/null
centre_of "text=main" > /dev/null
wait_state '.git.commits == 3' "the history of three commits"

# The graph's lanes: the merge puts a second lane beside the main one, in the palette's second
# colour, inside the history. The dialog fades in first.
graph=$(centre_of "key=git-graph")
sleep 1
e2e_screenshot "$e2e_work/git-window.png"
python3 - "$e2e_work/git-window.png" ${graph% *} ${graph#* } <<'PY' || e2e_fail "the history shows no lanes"
import struct, sys, zlib
data = open(sys.argv[1], 'rb').read()
width, height = struct.unpack('>II', data[16:24])
bit_depth, colour_type = data[24], data[25]
chunks, at = [], 8
while at < len(data):
    length = struct.unpack('>I', data[at:at + 4])[0]
    kind = data[at + 4:at + 8]
    if kind == b'IDAT':
        chunks.append(data[at + 8:at + 8 + length])
    at += 12 + length
raw = zlib.decompress(b''.join(chunks))
channels = {2: 3, 6: 4}[colour_type]
stride = width * channels
rows, prev, i = [], bytearray(stride), 0
for _ in range(height):
    kind = raw[i]; line = bytearray(raw[i + 1:i + 1 + stride]); i += 1 + stride
    for x in range(stride):
        a = line[x - channels] if x >= channels else 0
        b = prev[x]; c = prev[x - channels] if x >= channels else 0
        if kind == 1: line[x] = (line[x] + a) & 255
        elif kind == 2: line[x] = (line[x] + b) & 255
        elif kind == 3: line[x] = (line[x] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c; pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line); prev = line
gx, gy = int(sys.argv[2]), int(sys.argv[3])
def near(y, x):
    p = rows[y][x * channels:x * channels + 3]
    return abs(p[0] - 0xE5) < 24 and abs(p[1] - 0xA0) < 24 and abs(p[2] - 0x4B) < 24
hits = sum(1 for y in range(max(0, gy - 220), min(height, gy + 220))
           for x in range(max(0, gx - 200), min(width, gx + 200)) if near(y, x))
sys.exit(0 if hits > 20 else 1)
PY

# A message and Commit: the engine commits everything, the list empties and the log shows it.
tap "key=git-message"
sleep 0.3
e2e_type "Edit the welcome screen"
tap "key=git-commit"
e2e_wait_until 30 "the commit to reach the repository" \
  sh -c "cd '$project' && git log -1 --format=%s | grep -qx 'Edit the welcome screen'"
wait_state '.git.changes == [] and .git.head == "Edit the welcome screen"' "the window to show the new commit"
[ -z "$(cd "$project" && git status --porcelain)" ] || e2e_fail "the commit left changes behind"
(cd "$project" && git fsck --strict --no-progress) || e2e_fail "the repository does not check"

# The open window follows the project: a change on disk comes into its list by itself.
printf '// after the commit\n' >> "$project/tovik/main.tovik"
wait_state '.git.changes == ["tovik/main.tovik"]' "a change on disk to reach the open window"

# A new branch from the window: made at main, checked out, the change carried along; then back
# to main by its button.
wait_state '.git.branches == ["main", "side"]' "the window to list the local branches"
tap "key=git-new-branch"
sleep 0.3
e2e_type "new header"
tap "key=git-create-branch"
wait_state '.git.branch == "feature/new-header"' "Create branch to check out the new branch"
[ "$(cd "$project" && git branch --show-current)" = feature/new-header ] || e2e_fail "git is not on the new branch"
[ "$(cd "$project" && git rev-parse HEAD)" = "$(cd "$project" && git rev-parse main)" ] ||
  e2e_fail "the new branch does not start at main"
wait_state '.git.changes == ["tovik/main.tovik"]' "the change to come along to the new branch"
tap "key=git-branch-main"
wait_state '.git.branch == "main" and .git.changes == ["tovik/main.tovik"]' "the main button to switch back"
[ "$(cd "$project" && git branch --show-current)" = main ] || e2e_fail "git is not back on main"

# An agent's git tools through the studio's tool server work on the same repository, and the open
# window follows what they did; push waits for the person's answer on a consent card.
agent_git() { python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" "$@"; }
status=$(agent_git tovik_git_status) || e2e_fail "tovik_git_status failed: $status"
grep -qF 'On `main`' <<< "$status" && grep -qF '| modified | `tovik/main.tovik` |' <<< "$status" ||
  e2e_fail "tovik_git_status does not show the branch and the change: $status"
committed=$(agent_git tovik_git_commit '{"message": "Agent commit of the screen"}') ||
  e2e_fail "tovik_git_commit failed: $committed"
[ "$committed" = "✓ Committed \`$(cd "$project" && git rev-parse --short=7 HEAD)\` (1 file)" ] ||
  e2e_fail "tovik_git_commit answered: $committed"
[ "$(cd "$project" && git log -1 --format=%s)" = "Agent commit of the screen" ] || e2e_fail "the agent's commit is not in git"
wait_state '.git.changes == [] and .git.head == "Agent commit of the screen"' "the window to show the agent's commit"
pushed=$(agent_git tovik_git_push) || e2e_fail "tovik_git_push failed: $pushed"
grep -qF "NOTHING HAS HAPPENED YET" <<< "$pushed" || e2e_fail "tovik_git_push did not wait for consent: $pushed"

# Connect: a wrong token is refused at the token step and nothing is kept; the token written
# into the address connects, and the address is kept without it.
type_into() {
  tap "key=$1"
  sleep 0.3
  e2e_key a control
  e2e_key backspace
  [ -z "$2" ] || e2e_type "$2"
}
tap "key=git-connect"
wait_state '.git.view == "connect"' "Connect to open the connect view"
type_into git-connect-url "$https_url"
type_into git-connect-token "wrong-token"
tap "key=git-connect-go"
wait_state '.git.connectStep == "token" and .git.connectTest == "fail" and .git.busy == ""' \
  "the wrong token to be refused at the token step"
e2e_screenshot "$e2e_work/git-connect.png"
[ -z "$(cd "$project" && git remote)" ] || e2e_fail "a refused connection left a remote"
type_into git-connect-token ""
type_into git-connect-url "https://tester:$https_token@${https_url#https://tester@}"
tap "key=git-connect-go"
wait_state ".git.view == \"main\" and .git.remote == \"$https_url\" and .git.remoteHasToken" \
  "the address with its token to connect"
[ "$(cd "$project" && git remote get-url origin)" = "$https_url" ] || e2e_fail "origin is not the address without its token"

# project.json mirrors the origin, without the token that was written into the address.
e2e_wait_until 30 "project.json to name the origin" \
  jq -e --arg url "$https_url" '.git.remote == $url and .git.defaultBranch == "main"' "$project/project.json"

# Push: the commits reach the served repository with the stored token.
tap "key=git-push"
wait_state '.git.upstream == "origin/main" and .git.ahead == 0 and .git.busy == ""' "Push to send the commits"
[ "$(git -C "$e2e_work/served/remote.git" log -1 --format=%s main)" = "Agent commit of the screen" ] ||
  e2e_fail "the served repository lacks the pushed commit"

# Both sides change the English strings: a pull stops, the key proposal merges them.
git clone -q "$e2e_work/served/remote.git" "$e2e_work/other"
(cd "$e2e_work/other" && git config user.name Other && git config user.email other@example.com &&
  jq '. + {"farewell": "Goodbye"}' data/strings/en.arb > en.tmp && mv en.tmp data/strings/en.arb &&
  git commit -qam "Say goodbye" && git -C "$e2e_work/other" push -q origin main)
(cd "$project" && jq '. + {"thanks": "Thank you"}' data/strings/en.arb > en.tmp && mv en.tmp data/strings/en.arb &&
  git commit -qam "Say thanks")
wait_state '.git.head == "Say thanks"' "the window to follow the local commit"
tap "key=git-pull"
wait_state '.git.state == "conflicts" and (.git.conflicts | length) == 1 and .git.conflicts[0].proposal' \
  "the pull to stop on the strings with a key proposal"
centre_of "key=git-conflict-data/strings/en.arb" > /dev/null
# The stopped rebase detaches HEAD: the header still names the branch and what is under way.
centre_of "text=main (rebase in progress)" > /dev/null
wait_state '.git.shownBranch == "main"' "the state to name the branch the rebase replays"
e2e_screenshot "$e2e_work/git-conflicts.png"
tap "key=git-proposal-data/strings/en.arb"
wait_state '.git.conflicts[0].resolved' "Merge keys to resolve the strings"
tap "key=git-continue"
wait_state '.git.state == "ready" and .git.conflicts == [] and .git.head == "Say thanks"' "Continue to finish the pull"
[ -z "$(cd "$project" && git status --porcelain)" ] || e2e_fail "the finished pull left changes behind"
jq -e '.farewell == "Goodbye" and .thanks == "Thank you"' "$project/data/strings/en.arb" > /dev/null ||
  e2e_fail "the merged strings lack a side's key"
[ "$(cd "$project" && git log -2 --format=%s | tr '\n' ,)" = "Say thanks,Say goodbye," ] ||
  e2e_fail "the pull did not replay the local commit on the remote's"

# Disconnect asks first: Cancel keeps origin, the second answer removes it and its token.
tap "key=git-disconnect"
wait_state '.git.pending == "disconnect"' "Disconnect to ask before removing origin"
centre_of "key=git-pending" > /dev/null
tap "key=git-pending-cancel"
wait_state '.git.pending == null and .git.remote != ""' "Cancel to keep origin"
tap "key=git-disconnect"
tap "key=git-pending-confirm"
wait_state '.git.remote == "" and .git.remoteHasToken == false' "the confirmed disconnect to remove origin"
[ -z "$(cd "$project" && git remote)" ] || e2e_fail "origin is still configured after the disconnect"

tap "key=git-close"
wait_state '.git.window == false' "Close to close the git window"
e2e_stop_studio INT
# The token lives only in the studio's credential store: not in the project, its git files,
# the logs or the state report.
if grep -rqF "$https_token" "$project" "$e2e_work"/studio*.log; then
  e2e_fail "the token shows outside the credential store"
fi
echo "Git window: opened from the top bar, listed the edit, committed it, drew the lanes, made and switched branches,"
echo "connected an https remote with a token kept in the store, pushed, resolved a pull's conflict by its key proposal"
echo "and disconnected after asking."
