#!/usr/bin/env bash
# An installed copy of the real studio updates itself from a loopback artifact store:
# - after its first frame it checks the stable channel's manifests, downloads the offered build 2
#   (a copy of this program signed by the build tree's root), verifies it and shows it ready;
# - the studio header shows the running build and offers build 2; its button hands it to the
#   updater helper and the studio quits cleanly; the helper puts build 2 in place and starts it;
# - that copy is this very program, so it confirms build 1, never build 2: the helper stops it,
#   puts the old build back and starts it, and that start takes the failed marker and finds the
#   offer again.
#   app_update_cycle_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" app-update-e2e
# The sanitized program is about 1.7 GB even without its debug information, and the cycle keeps
# five copies of it (two installations, the signed blob, the archive and what is unpacked).
if [ "$e2e_sanitized" = 1 ]; then
  echo "Not run with the sanitizers: the cycle would copy the $(du -h "$e2e_studio" | cut -f1) program five times."
  exit 77
fi
build=$e2e_build work=$e2e_work
signer="$build/tools/content_signer/tovik_content_signer"
server_pid=
# Ends the studios and helpers started from this test's folders, found by their program's path.
stop_installed() {
  for exe in /proc/[0-9]*/exe; do
    local target
    target=$(readlink "$exe" 2>/dev/null) || continue
    case "$target" in "$work"/*) kill "$(basename "$(dirname "$exe")")" 2>/dev/null || true ;; esac
  done
}
running_from() {
  for exe in /proc/[0-9]*/exe; do
    [ "$(readlink "$exe" 2>/dev/null)" = "$1" ] && return 0
  done
  return 1
}
trap 'stop_installed; e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_start_xvfb 1280x800
update_state() { e2e_hook app.update; }
build_2_ready() { update_state | grep -Eq '"status":"ready".*"updateBuild":"2"'; }
# bundle DIR MARK: the program folder as an installation holds it, told apart by a file of its own.
bundle() {
  mkdir -p "$1"
  objcopy --strip-debug "$build/app/tovik_studio" "$1/tovik_studio"
  cp -p "$build/app/tovik_updater" "$build/app/AssetManifest.json" "$build/app/build_private_key" \
    "$build/native/libdeskbridge.so" "$build/native/libguesthost.so" "$1/"
  cp -R "$build/app/assets" "$1/"
  touch "$1/$2"
}

export XDG_DATA_HOME="$work/data" TMPDIR="$work/tmp"
unset TOVIK_BUILD_PRIVATE_KEY_FILE TOVIK_SAFE_MODE TOVIK_UPDATE_CHANNEL
mkdir -p "$TMPDIR"
support="$XDG_DATA_HOME/tovik"
current="$work/install/studio"
bundle "$current" OLD

# Build 2, signed as a studio bundle by this build tree and zipped.
bundle "$work/offered/studio" NEW
"$signer" --source "$work/offered/studio" --out "$work/signed" --project tovik-editor --revision 2 \
  --revision-id b2 --plain --codec none --keys "$build/content_keys" > /dev/null
cp "$work/signed/.manifest.json" "$work/offered/studio/"
(cd "$work/offered" && zip -qr -1 "$work/studio-2.zip" studio)
digest=$(sha256sum "$work/studio-2.zip" | cut -d' ' -f1)
node -e 'const [zip, digest] = process.argv.slice(1); process.stdout.write(JSON.stringify({routes: {
  "/manifests/stable/index.json": [{body: JSON.stringify({schema: 2, artifacts: [{category: "app",
    id: "tovik-editor", version: "2", variant: "linux-x64", sha256: digest,
    sources: [{url: "{{origin}}/files/studio-2.zip"}]}]})}],
  "/files/studio-2.zip": [{bodyFile: zip}]}}))' "$work/studio-2.zip" "$digest" > "$work/store.json"
mkfifo "$work/server.in"
exec 3<> "$work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$work/store.json" "$work/requests.jsonl" \
  > "$work/server.out" < "$work/server.in" &
server_pid=$!
e2e_wait_until 20 "the store stand-in to listen" grep -q listening "$work/server.out"
export TOVIK_STORE_MANIFESTS_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$work/server.out")/manifests"

# The installed build 1 finds build 2 at start-up and prepares it.
e2e_studio="$current/tovik_studio"
e2e_copy_example
e2e_start_studio
e2e_wait_until 180 "build 2 to be downloaded and accepted" build_2_ready
state=$(update_state)
for field in '"available":true' '"channel":"stable"' '"build":"1"' '"refusal":""'; do
  echo "$state" | grep -qF "$field" || e2e_fail "the update state lacks $field: $state"
done
[ -e "$support/updates/2/studio/NEW" ] || e2e_fail "build 2 is not staged"
grep -q '"url":"/manifests/stable/index.json"' "$work/requests.jsonl" || e2e_fail "the stable manifests were not read"
[ "$(e2e_hook "app.update&action=nothing")" = "not an update action now: nothing" ] || e2e_fail "an unknown action was taken"

# The header document shows the running build and the prepared one; its button applies it: the
# helper is started and the studio quits on its own.
e2e_wait_until 30 "the header to show the running build" e2e_found "text=Build 1"
e2e_wait_until 30 "the header to offer build 2" e2e_found "text=Update to build 2"
e2e_click_keyed topbar-update
for _ in $(seq 600); do
  stat=$(ps -o stat= -p "$e2e_studio_pid" || true)
  [ -z "$stat" ] || [[ "$stat" == Z* ]] && break
  sleep 0.1
done
[ -z "$stat" ] || [[ "$stat" == Z* ]] || e2e_fail "the studio did not quit for the update"
code=0
wait "$e2e_studio_pid" || code=$?
e2e_studio_pid=
[ "$code" -eq 0 ] || e2e_fail "the studio quit for the update with $code"
e2e_wait_until 60 "the helper to put build 2 in place" test -e "$current/NEW"
e2e_wait_until 60 "build 2 to be started" running_from "$current/tovik_studio"

# Build 2 never confirms itself: the helper puts the old build back and starts it, and that start
# takes the failed marker before it checks again.
e2e_wait_until 150 "the old build to be put back" test -e "$current/OLD" -a ! -e "$current.previous"
[ -e "$current/NEW" ] && e2e_fail "build 2 was left in place"
e2e_wait_until 60 "the old build to be started again" running_from "$current/tovik_studio"
e2e_wait_until 180 "the restarted build to find the offer again" build_2_ready
[ -e "$support/update-failed-2" ] && e2e_fail "the restarted build did not take the failed marker"
echo "1 passed, 0 failed"
