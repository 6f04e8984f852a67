#!/usr/bin/env bash
# The browser tools as an outside agent uses them on the running studio: the real studio under
# its own Xvfb on a copy of the welcome example, the protocol client found through the instance
# registry, and a loopback site the client serves itself. The studio's headless browser is the
# test Chromium (no sandbox, as the checks run as root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-browser
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
export CHROME_EXECUTABLE="$here/../../tools/chromium_for_tests"
outside="$e2e_work/outside"
mkdir -p "$outside"
# The studio's temporary folders, where the browser's profile must not outlive it.
export TMPDIR="$e2e_work/tmp"
mkdir -p "$TMPDIR"
printf '<!doctype html><title>Inside</title><body style="margin:0;background:#00ff00">inside the project</body>' \
  > "$e2e_project/inside.html"
printf '<!doctype html><title>Outside</title><body>outside</body>' > "$outside/outside.html"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"

echo "-- the browser tools on the running studio"
TOVIK_E2E_PROJECT="$e2e_project" TOVIK_E2E_OUTSIDE="$outside" TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" \
  node --test --test-force-exit "$here/studio_browser.test.mjs" || e2e_fail "the browser tools' checks on the studio failed"

studio_pid=$e2e_studio_pid
e2e_stop_studio INT
# The client left its page open: the browser ends with the studio, and its profile goes too.
if compgen -G "$TMPDIR/tovik_agent_browser*" > /dev/null; then
  e2e_fail "the browser's profile outlived the studio: $(ls -d "$TMPDIR"/tovik_agent_browser*)"
fi
echo "agent browser studio e2e: passed"
