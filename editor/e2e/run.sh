#!/usr/bin/env bash
# Installs the pinned node packages of the studio's end-to-end checks (exactly the locked
# versions, no install scripts) unless the installed tree was made from this very lock file; a
# CTest fixture runs it once before the checks that use them.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# One install at a time: a second `npm ci` would delete node_modules under a check already running.
exec 9>"$here/.npm-install.lock"
flock 9
stamp="$here/node_modules/.installed-lock.sha256"
wanted=$(sha256sum "$here/package-lock.json" | cut -d' ' -f1)
if [ ! -f "$stamp" ] || [ "$(cat "$stamp")" != "$wanted" ]; then
  (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
  echo "$wanted" > "$stamp"
fi
