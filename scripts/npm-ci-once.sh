#!/usr/bin/env bash
# Installs a folder's pinned node packages once: tests running side by side share one install, so
# the check and the install sit under one lock (a second `npm ci` would delete node_modules under
# a peer that is already running).
#   npm-ci-once.sh FOLDER
set -euo pipefail
folder=$(cd "$1" && pwd)
exec 9>"$folder/.npm-install.lock"
flock 9
installed="$folder/node_modules/.package-lock.json"
if [ -f "$installed" ] && [ ! "$folder/package-lock.json" -nt "$installed" ]; then
  exit 0
fi
cd "$folder"
npm ci --ignore-scripts --no-audit --no-fund --loglevel=error
