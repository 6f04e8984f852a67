#!/usr/bin/env bash
# Installs the pinned node packages of the studio's end-to-end checks (exactly the locked
# versions, no install scripts) unless the installed tree was made from this very lock file; a
# CTest fixture runs it once before the checks that use them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
stamp="$here/node_modules/.installed-lock.sha256"
wanted=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  echo "$wanted" > "$stamp"
fi
