#!/usr/bin/env bash
# The studio under its own Xvfb with 1024 descriptors: 1,100 idle connections to its debug
# control server are held and closed again, after which the server still answers; then text sent
# to "/type" reaches the code editor and, through the autosave, the document on disk.
set -euo pipefail
source "$(dirname "$0")/e2e/lib.sh"
e2e_init "${1:-}" studio-debug-e2e
e2e_start_xvfb 1280x800
e2e_copy_example
# The studio with 1024 descriptors, however many this shell may have.
e2e_studio_prefix=(prlimit --nofile=1024:1024 --)
e2e_start_studio
grep -Eq '^Max open files +1024 +1024 ' "/proc/$e2e_studio_pid/limits" || e2e_fail "the studio does not run with 1024 descriptors"

port=$(jq -r .port "$e2e_access")
python3 - "$port" <<'PY' || e2e_fail "could not hold the idle connections"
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
kill -0 "$e2e_studio_pid" 2>/dev/null || e2e_fail "the studio ended under the connection flood"
e2e_wait_state 15 '"shell":true' "the debug server to answer again after the flood"

e2e_click_file_row main.tovik '"activeFile":"[^"]*/tovik/main\.tovik"'
e2e_wait_state 15 '"activeFile":"[^"]*/tovik/main\.tovik"' "main.tovik to open from the file tree"
# Quick open's line jump leaves the focus in the code editor.
# The line is typed once the quick-open field takes text: keys typed before it has the focus
# are lost on a loaded machine.
e2e_quick_open_line 3
reply=$(e2e_ask "/type?text=Zq") || e2e_fail "/type was refused"
[ "$reply" = "typed 2 chars" ] || e2e_fail "/type answered \"$reply\""
e2e_wait_file 5 "$e2e_document" '^ZqContainer' "the typed text to reach line 3 of the document"

e2e_stop_studio INT
echo "The debug server outlived 1,100 idle connections and /type reached the code editor."
