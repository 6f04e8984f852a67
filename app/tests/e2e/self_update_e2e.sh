#!/usr/bin/env bash
# The updater helper installs copies of the real studio under its own Xvfb: a build whose first
# frame confirms stays in place; one that never confirms is stopped, the old build put back and
# started, and the failed marker written.
#   self_update_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" self-update-e2e
e2e_start_xvfb 1280x800
unset TOVIK_DEBUG_CONTROL
build=$e2e_build work=$e2e_work
# Ends the studios started from this test's folders, found by their program's path.
stop_studios() {
  for exe in /proc/[0-9]*/exe; do
    local target
    target=$(readlink "$exe" 2>/dev/null) || continue
    case "$target" in "$work"/*) kill "$(basename "$(dirname "$exe")")" 2>/dev/null || true ;; esac
  done
}
trap 'stop_studios; e2e_cleanup' EXIT
fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# bundle DIR MARK: a copy of the built program folder, told apart by a file of its own.
bundle() {
  mkdir -p "$1"
  cp -p "$build/app/tovik_studio" "$build/app/tovik_updater" "$build/app/AssetManifest.json" \
    "$build/app/build_private_key" "$1/"
  cp -R "$build/app/assets" "$1/"
  touch "$1/$2"
}
ended_pid() {
  sleep 0.1 &
  local pid=$!
  wait "$pid"
  echo "$pid"
}
running_from() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
wait_for_file() {
  for _ in $(seq 300); do
    [ -e "$1" ] && return 0
    sleep 0.1
  done
  return 1
}

export HOME="$work/home" XDG_DATA_HOME="$work/data" XDG_RUNTIME_DIR="$work/run" SDL_VIDEODRIVER=x11
unset TOVIK_BUILD_PRIVATE_KEY_FILE TOVIK_SAFE_MODE
mkdir -p "$HOME" "$work/run"
chmod 700 "$work/run"
state="$XDG_DATA_HOME/tovik"
current="$work/install/studio"
bundle "$current" OLD

# This build is build 1: a copy of it confirms build 1 once it draws.
bundle "$work/updates/1/studio" CONFIRMS
rc=0
"$current/tovik_updater" --pid "$(ended_pid)" --current "$current" --new "$work/updates/1/studio" \
  --confirm "$state/update-confirmed-1" --failed "$state/update-failed-1" --timeout 60 \
  --launch "$current/tovik_studio" || rc=$?
[ "$rc" = 0 ] || fail "the helper did not keep a build that confirmed (exit $rc)"
[ -e "$current/CONFIRMS" ] || fail "the new build is not in place"
[ -e "$current.previous" ] && fail "the old build was left beside it"
[ -e "$state/update-failed-1" ] && fail "a confirmed build was marked failed"
stop_studios

# Build 7 is awaited, but a program of build 1 never confirms it.
bundle "$work/updates/7/studio" NEVER
rc=0
"$current/tovik_updater" --pid "$(ended_pid)" --current "$current" --new "$work/updates/7/studio" \
  --confirm "$state/update-confirmed-7" --failed "$state/update-failed-7" --timeout 8 \
  --launch "$current/tovik_studio" || rc=$?
[ "$rc" = 1 ] || fail "the helper did not report the unconfirmed build (exit $rc)"
[ -e "$current/CONFIRMS" ] && [ ! -e "$current/NEVER" ] || fail "the old build was not put back"
[ -e "$state/update-failed-7" ] || fail "no failed marker"
[ -e "$current.previous" ] && fail "the old build was left beside the current one"
running_from "$current/tovik_studio" || fail "the old build was not started again"
echo "1 passed, 0 failed"
