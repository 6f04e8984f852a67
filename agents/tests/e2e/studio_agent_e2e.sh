#!/usr/bin/env bash
# Starts the studio on a copy of the example project under an Xvfb of its own and reads the agent
# it wired at start-up through the debug control server's "studio.state" hook; SIGINT then ends it
# through the exit handlers (which stop the agent and the debug server) with code 0.
set -euo pipefail
build_dir=$(cd "${1:?usage: studio_agent_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-agent-e2e.XXXXXX")
studio_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$work/home" "$work/run"
chmod 700 "$work/run"
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"
"$studio" --open "$project" > "$work/studio.log" 2>&1 &
studio_pid=$!

access="$HOME/.tovik/debug-control.json"
state() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port/hook?name=studio.state"
}
fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state 2>/dev/null || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}

for _ in $(seq 300); do
  [ -s "$access" ] && break
  kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended before its debug server started"
  sleep 0.1
done
[ -s "$access" ] || fail "the debug control server did not start"
reply=
for _ in $(seq 150); do
  reply=$(state 2>/dev/null) && [ -n "$reply" ] && break
  sleep 0.1
done
# The coding agent is registered first; with the HTTP agent beside it the router goes over both.
agent='"agent":\{"first":"(claude|router)","active":"claude","backendIds":\["claude"(,"deepseek")?\]'
grep -Eq -- "$agent" <<< "$reply" || fail "studio.state does not report the agent as none: $reply"
# The local back end registered itself and left the registry again, hidden.
if grep -q '"local"' <<< "$reply"; then fail "the hidden local back end is still reachable: $reply"; fi

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
# The exit handlers stopped the debug server, which takes its access file away; the fast exit
# after them runs no destructors that could have done it instead.
[ ! -e "$access" ] || fail "the exit handlers did not run: the debug access file is still there"
echo "The studio reported its agent wiring and ended through its exit handlers."
