#!/usr/bin/env bash
# The studio under Xvfb with 1024 descriptors: 1,100 idle connections to its debug control server
# are held and closed again, after which the server still answers; then text sent to "/type"
# reaches the code editor and, through the autosave, the document on disk.
set -euo pipefail
build_dir=$(cd "${1:?usage: studio_debug_server_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "$build_dir/studio-debug-e2e.XXXXXX")
studio_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
mkdir -p "$project/.tovik" "$work/home" "$work/run"
chmod 700 "$work/run"
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"
document="$project/tovik/main.tovik"

export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"
(ulimit -n 1024 && exec "$studio" --open "$project") > "$work/studio.log" 2>&1 &
studio_pid=$!

fail() {
  echo "FAILED: $*" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}

access="$HOME/.tovik/debug-control.json"
for _ in $(seq 150); do [ -s "$access" ] && break; sleep 0.1; done
[ -s "$access" ] || fail "the debug control server did not start"
port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
ask() { curl -sf --max-time 5 -H "Authorization: Bearer $token" "http://127.0.0.1:$port$1"; }
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 150); do
    if ask "/hook?name=studio.state" 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
wait_for '"shell":true' "the studio shell to show"

python3 - "$port" <<'PY' || fail "could not hold the idle connections"
import resource, socket, sys, time
soft, hard = resource.getrlimit(resource.RLIMIT_NOFILE)
resource.setrlimit(resource.RLIMIT_NOFILE, (min(hard, 4096), hard))
held = []
for _ in range(1100):
    s = socket.socket()
    s.setblocking(False)
    try:
        s.connect(("127.0.0.1", int(sys.argv[1])))
    except BlockingIOError:
        pass
    held.append(s)
time.sleep(1.5)
for s in held:
    s.close()
PY
kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended under the connection flood"
wait_for '"shell":true' "the debug server to answer again after the flood"

window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
sleep 1
# The file tree row of tovik/main.tovik, wherever the files pane starts.
xdotool mousemove --window "$window" $(( $(ask "/hook?name=studio.state" | sed -n 's/.*"files":{"x":\([0-9]*\),.*/\1/p') + 50 )) 150 click 1
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
# Quick open's line jump leaves the focus in the code editor.
xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_for '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"
reply=$(ask "/type?text=Zq") || fail "/type was refused"
[ "$reply" = "typed 2 chars" ] || fail "/type answered \"$reply\""
for _ in $(seq 50); do grep -q '^ZqContainer' "$document" && break; sleep 0.1; done
grep -q '^ZqContainer' "$document" || fail "the typed text did not reach line 3 of the document"

kill -INT "$studio_pid"
code=0
wait "$studio_pid" || code=$?
studio_pid=
[ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
echo "The debug server outlived 1,100 idle connections and /type reached the code editor."
