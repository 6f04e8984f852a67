#!/usr/bin/env bash
# The agent tool server's checks in node, one per CTest entry:
#   run.sh setup                      install the pinned packages
#   run.sh server TEST_SERVER         the test server over a fixture project
#   run.sh browser TEST_SERVER        pages of other origins in Chromium
#   run.sh listening TEST_SERVER      ports, loopbacks, admitted names and the stream bound
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
step=$1
shift

case "$step" in
  setup)
    installed="$here/node_modules/.package-lock.json"
    if [ ! -f "$installed" ] || [ "$here/package-lock.json" -nt "$installed" ]; then
      (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    fi
    ;;
  server)
    TOVIK_MCP_TEST_SERVER=$1 TOVIK_MCP_TEST_SCRIPT="$here/script.json" \
      TOVIK_MCP_ICON_FONT=${TOVIK_MCP_ICON_FONT:-/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf} \
      TOVIK_MCP_EXPECTED_TOOLS="$(cat "$here/expected_tools.json")" node --test --test-force-exit "$here/server.test.mjs"
    ;;
  browser)
    TOVIK_MCP_TEST_SERVER=$1 node --test --test-force-exit "$here/browser.test.mjs"
    ;;
  listening)
    TOVIK_MCP_TEST_SERVER=$1 node --test --test-force-exit "$here/listening.test.mjs"
    ;;
  *)
    echo "unknown step: $step" >&2
    exit 2
    ;;
esac
