#!/usr/bin/env bash
# The studio built with the sanitizers, on a git project with its preview and an open tab, ended
# by a Control+C as most of these checks end it, and once more by the SIGTERM their cleanup sends:
# each end exits 0 and runs the leak checker (whose thread list this test asks it to print), and
# the checker finds nothing. A build without the sanitizers has no leak checker: the test stands
# aside.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" leak-check-at-end-e2e
if [ "$e2e_sanitized" != 1 ]; then
  echo "Not a sanitized build: no leak check to see."
  exit 77
fi
# This run's reports in a folder of its own, shown below, so the checker's output can be read.
reports="$e2e_work/reports"
mkdir -p "$reports"
export ASAN_OPTIONS="${ASAN_OPTIONS:-}:log_path=$reports/asan:log_exe_name=1"
export LSAN_OPTIONS="${LSAN_OPTIONS:-}:log_threads=1"
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_copy_example '{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik",
  "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
git -C "$e2e_project" init -q
git -C "$e2e_project" -c user.name=E2E -c user.email=e2e@example.invalid commit -q --allow-empty -m start

checked_end() {
  local pid=$1 how=$2 file="$reports/asan.tovik_studio.$1"
  [ -s "$file" ] && grep -q "Processing thread" "$file" || e2e_fail "the studio ended by $how without a leak check"
  if grep -qE "ERROR: |runtime error:" "$file"; then
    cat "$file" >&2
    e2e_fail "the leak check of the studio ended by $how reported the above"
  fi
}

e2e_start_studio
e2e_wait_preview 60 'any(.nodes[]?; .text == "Welcome to Tovik")' "the welcome screen in the preview"
pid=$e2e_studio_pid
e2e_stop_studio INT
checked_end "$pid" "a Control+C"

e2e_start_studio
e2e_wait_preview 60 'any(.nodes[]?; .text == "Welcome to Tovik")' "the welcome screen in the preview"
pid=$e2e_studio_pid
e2e_stop_studio TERM
checked_end "$pid" "a SIGTERM"
echo "Both ends of the sanitized studio ran the leak check, which found nothing."
