#!/usr/bin/env bash
# Measures the studio with a large entry document, as a user meets it: the real program under its
# own Xvfb, on a copy of the welcome example whose tovik/main.tovik is the given document, open in
# the code editor. Prints the time from the program's start to the preview showing the document,
# and the studio process's resident memory once it has settled and once it has been idle for a few
# seconds more, and the preview guest's resident memory then beside its peak, beside the same studio
# on the example's own document in the same run.
#
# The document's first element must show the text "Large document shown".
#
# usage: scripts/large_document_in_window.sh <build dir> <document file>
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
document_file=$(realpath "${2:?usage: $0 <build dir> <document file>}")
e2e_init "${1:-}" large-document
e2e_start_xvfb 1280x800
e2e_start_dbus
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

now_ms() { date +%s%3N; }
status_kb() { awk -v field="$1:" '$1 == field { print $2 }' "/proc/$e2e_studio_pid/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/${1:-$e2e_studio_pid}/stat"; }
# The preview guest: the studio program started below the studio (by its guest host).
guest_pid() {
  local pid studio
  studio=$(readlink "/proc/$e2e_studio_pid/exe")
  for pid in $(pgrep -P "$e2e_studio_pid" || true); do
    [ "$(readlink "/proc/$pid/exe" || true)" = "$studio" ] && { echo "$pid"; return 0; }
  done
  return 0
}
# The share of one core the process used over the given seconds, in percent.
core_percent() {
  local pid=$1 seconds=$2 before
  before=$(cpu_ticks "$pid")
  sleep "$seconds"
  awk -v used=$(($(cpu_ticks "$pid") - before)) -v hz="$(getconf CLK_TCK)" -v seconds="$seconds" \
    'BEGIN { printf "%.1f", used * 100 / (hz * seconds) }'
}
# Settled: a whole second in which the studio used at most a tenth of a core (bounded, as a busy
# machine may never give one).
settle() {
  local hz before
  hz=$(getconf CLK_TCK)
  for _ in $(seq 60); do
    before=$(cpu_ticks)
    sleep 1
    [ $(($(cpu_ticks) - before)) -le $((hz / 10)) ] && return 0
  done
  echo "note: the studio never settled; memory read while it was busy" >&2
}

# The studio on $e2e_project, as e2e_start_studio starts it, without waiting on the studio state:
# with a large document's findings in it, that report is slow to make.
start_studio() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "$e2e_source" && exec "$e2e_studio" --open "$e2e_project") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
}

# run LABEL MARKER_TEXT: starts the studio on $e2e_project, waits for the preview to show the
# marker, settles, prints one line of figures and stops the studio.
run() {
  local label=$1 marker=$2 started shown
  started=$(now_ms)
  start_studio
  e2e_wait_preview 120 "any(.nodes[]?; .text == \"$marker\")" "the preview to show $label"
  shown=$(now_ms)
  settle
  local settled_kb guest guest_core=-1 guest_kb=-1 guest_peak_kb=-1
  settled_kb=$(status_kb VmRSS)
  # What a dropped document's tree held goes back once the studio has been idle for 5 s; the
  # guest, which has drawn the document by now, is watched over five seconds that begin no sooner
  # than five seconds after the document showed (its goal: quiet within 5 s of showing it).
  guest=$(guest_pid)
  if [ -n "$guest" ]; then
    local wait_ms=$((shown + 5000 - $(now_ms)))
    [ "$wait_ms" -le 0 ] || sleep "$(awk -v ms="$wait_ms" 'BEGIN { printf "%.3f", ms / 1000 }')"
    guest_core=$(core_percent "$guest" 5)
    guest_kb=$(awk '$1 == "VmRSS:" { print $2 }' "/proc/$guest/status")
    guest_peak_kb=$(awk '$1 == "VmHWM:" { print $2 }' "/proc/$guest/status")
  else
    sleep 6
  fi
  echo "$label: shown in the preview $((shown - started)) ms after start," \
       "studio RSS $settled_kb kB, peak $(status_kb VmHWM) kB, idle RSS $(status_kb VmRSS) kB," \
       "guest idle $guest_core % of a core, guest RSS $guest_kb kB, guest peak $guest_peak_kb kB"
  e2e_stop_studio
}

open_main='{"expandedPaths": ["", "tovik"], "selectedFile": "tovik/main.tovik", "openTabs": ["tovik/main.tovik"], "activeTabIndex": 0, "editorMode": "dev"}'
e2e_copy_example "$open_main"
run "the example" "Pressed 0 times"

e2e_copy_example "$open_main"
cp "$document_file" "$e2e_document"
echo "document: $(stat -c %s "$e2e_document") bytes"
run "the large document" "Large document shown"
