#!/usr/bin/env bash
# GeoData in the real studio under Xvfb asks the system's location service on the system bus: a
# private bus stands in for it, first with no service on it (unavailable), then with a service
# that refuses this program (denied, once the first fix has waited its time), then with one that
# locates (granted, with its position). The program names itself to the service, and stops and
# deletes its client once it has its answer.
#   geolocation_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" geolocation
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
fake="$e2e_build/app/fake_geoclue"
fake_log="$e2e_work/geoclue.log"

# The private bus the studio takes for the system's.
answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
export DBUS_SYSTEM_BUS_ADDRESS=$(sed -n 1p <<< "$answer")
e2e_dbus_pid=$(sed -n 2p <<< "$answer")

start_fake() {
  : > "$e2e_work/fake.out"
  "$fake" "$fake_log" "$@" > "$e2e_work/fake.out" 2>&1 &
  e2e_fake_pid=$!
  e2e_wait_until 20 "the location service to own its name" grep -q '^ready' "$e2e_work/fake.out"
}
stop_fake() {
  e2e_stop_pid "$e2e_fake_pid"
  e2e_fake_pid=
}

e2e_copy_example
jq '. + {configurations: [{name: "phone", target: "android", kind: "app"}]}' "$e2e_project/project.json" \
  > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
cat > "$e2e_document" <<'DOC'
Column @sup: false @st: "none" @lat: 0 @lon: 0 @req: 0
  GeoData supported: $sup status: $st latitude: $lat longitude: $lon request: $req
  Text key: geo {"geo " + st + " " + lat + " " + lon}
  TextButton key: locate onPressed: (){ req() }
    Text "Locate"
DOC

locate() {
  local at
  at=$(e2e_hook preview.state | jq -r '(.nodes[] | select(.text == "Locate")) as $b
    | "\(.guest.x + $b.x + 10 | round) \(.guest.y + $b.y + 5 | round)"')
  e2e_tap "${at% *}" "${at#* }"
}

e2e_start_studio
e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode preview:source:phone)" > /dev/null
e2e_wait_until 60 "the app's Locate button" e2e_preview_shows "Locate"

# No service on the bus: off, at once.
locate
e2e_wait_until 30 "no location service to answer unavailable" e2e_preview_shows "geo unavailable 0 0"

# A service that refuses: the first fix waits its 15 seconds, then the permission says denied.
start_fake 55.75 37.625 refuse
locate
e2e_wait_until 60 "a refusing service to answer denied" e2e_preview_shows "geo denied 0 0"
grep -qx "DesktopId tovik-studio" "$fake_log" || e2e_fail "the program did not name itself: $(cat "$fake_log")"
grep -qx "Start refused tovik-studio" "$fake_log" || e2e_fail "no start was refused: $(cat "$fake_log")"
e2e_wait_until 20 "the refused client to be deleted" grep -qx "DeleteClient /org/freedesktop/GeoClue2/Client/1" \
  "$fake_log"
stop_fake

# A service that locates: the position reaches the app, and the client goes once it is there.
: > "$fake_log"
start_fake 55.75 37.625
locate
e2e_wait_until 30 "the service's position to reach the app" e2e_preview_shows "geo granted 55.75 37.625"
e2e_wait_until 20 "the client to stop after its fix" grep -qx "Stop" "$fake_log"
e2e_wait_until 20 "the client to be deleted after its fix" \
  grep -qx "DeleteClient /org/freedesktop/GeoClue2/Client/1" "$fake_log"
grep -qx "Start tovik-studio" "$fake_log" || e2e_fail "the client did not start: $(cat "$fake_log")"
grep -qx "CreateClient" "$fake_log" || e2e_fail "the request did not make a client of its own: $(cat "$fake_log")"
e2e_stop_studio TERM
echo "geolocation e2e: passed"
