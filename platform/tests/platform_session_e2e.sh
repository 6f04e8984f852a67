#!/usr/bin/env bash
# The real studio restores a stored platform account at start. The preferences hold the account's
# tokens as plain JSON: the first start, whose platform address does not answer, shows the account
# signed in and offline and leaves the tokens protected; a second start against a loopback stand-in
# of the platform restores the same account online and loads its workspaces. Read through the "platform.account" hook.
set -euo pipefail
build_dir=$(cd "${1:?usage: platform_session_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/platform-e2e.XXXXXX")
studio_pid=
server_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then kill "$server_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$work/home/.local/share/tovik" "$work/run"
chmod 700 "$work/run"
prefs="$work/home/.local/share/tovik/shared_preferences.json"
access_token="e2e-access-$RANDOM$RANDOM"
refresh_token="e2e-refresh-$RANDOM$RANDOM"
accounts=$(printf '{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"%s","refresh_token":"%s","token_type":"Bearer"}}}' \
  "$access_token" "$refresh_token")
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# No session bus: the credential store is the encrypted file in the temporary home, never the
# keyring of whoever runs the test.
unset DBUS_SESSION_BUS_ADDRESS TOVIK_PLATFORM_API_URL
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME= TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}
access="$HOME/.tovik/debug-control.json"
state() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=platform.account"
}
# Waits up to 30 s until the account state matches an extended regular expression.
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 300); do
    if state 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
start_studio() {
  rm -f "$access"
  "$studio" --open "$project" > "$work/studio.log" 2>&1 &
  studio_pid=$!
  for _ in $(seq 300); do [ -s "$access" ] && break; sleep 0.1; done
  [ -s "$access" ] || fail "the debug control server did not start"
}
stop_studio() {
  kill -INT "$studio_pid"
  local code=0
  wait "$studio_pid" || code=$?
  studio_pid=
  [ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
  if grep -q -e "$access_token" -e "$refresh_token" "$work/studio.log"; then fail "a token reached the studio's output"; fi
}

# First start: the build's platform address does not answer.
start_studio
wait_for '"status":"signed_in","email":"me@example.com".*"offline":true.*"accounts":\["me@example.com"\].*"restoresFinished":1' \
  "the stored account to be restored offline"
stop_studio
grep -q platformAccounts "$prefs" || fail "the stored accounts were lost"
if grep -q -e access_token -e "$access_token" "$prefs"; then fail "the tokens are still stored in the clear"; fi

# Second start: a loopback stand-in of the platform knows the account.
node -e 'process.stdout.write(JSON.stringify({routes: {
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{body: JSON.stringify([{orgId: "o-1", slug: "studio-team", name: "Studio team"}])}],
}}))' > "$work/script.json"
# The server ends when its standard input does; a fifo held open here keeps it running.
mkfifo "$work/server.in"
exec 3<> "$work/server.in"
node "$source_dir/base/tests/data/scripted_http_server.js" "$work/script.json" "$work/requests.jsonl" \
  "$work/stats.json" > "$work/server.out" < "$work/server.in" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$work/server.out")
[ -n "$port" ] || fail "the platform stand-in did not start"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$port"
start_studio
wait_for '"status":"signed_in","email":"me@example.com","userId":"u-7","platformStatus":"active","offline":false' \
  "the account to be restored online"
wait_for '"workspaces":\["Studio team"\],"currentWorkspace":"Studio team"' "the account's workspaces to load"
grep -q "\"Bearer $access_token\"" "$work/requests.jsonl" || fail "the restore did not present the stored token"
stop_studio
echo "The studio restored the stored platform account offline and online, with its tokens protected."
