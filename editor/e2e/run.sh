#!/usr/bin/env bash
# Installs the pinned node packages of the studio's end-to-end checks (exactly the locked
# versions, no install scripts); a CTest fixture runs it once before the checks that use them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
installed="$here/node_modules/.package-lock.json"
if [ ! -f "$installed" ] || [ "$here/package-lock.json" -nt "$installed" ]; then
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
fi
