#!/usr/bin/env bash
# The studio under Xvfb with 1024 descriptors: 1,100 idle connections to its debug control server
# are held and closed again, after which the server still answers; then text sent to "/type"
# reaches the code editor and, through the autosave, the document on disk.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_begin "${1:-}" studio-debug-e2e 1280x800
e2e_copy_example
printf '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}\n' > "$project/.tovik/state.json"

ulimit -n 1024
e2e_start --open "$project"
port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")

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

click_text "main.tovik"
wait_for '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
# Quick open's line jump leaves the focus in the code editor.
xdotool key ctrl+p
wait_for '"quickOpen":true' "Control+P to show quick open"
sleep 0.3
xdotool type --delay 60 ":3"
sleep 0.3
xdotool key Return
wait_for '"quickOpen":false.*"caret":\{"line":3,' "\":3\" to put the caret on line 3"
reply=$(debug /type "text=Zq") || fail "/type was refused"
[ "$reply" = "typed 2 chars" ] || fail "/type answered \"$reply\""
wait_until "grep -q '^ZqContainer' '$document'" "the typed text to reach line 3 of the document"

e2e_quit INT
echo "The debug server outlived 1,100 idle connections and /type reached the code editor."
