#!/usr/bin/env bash
# The real studio keeps its platform tokens under a key in the keyring of a private session bus.
# A first start protects a stored account with a new key. A second start, whose first keyring
# read of that key fails as at a bus time-out (a preloaded library makes it fail), signs in a
# second account against a loopback stand-in of the platform: the stored account stays beside
# it and the key is not replaced, so a third start restores both. A fourth, whose keyring reads
# all fail, signs in for that run only, and its settings page says the sign-in is not remembered.
set -euo pipefail
source "$(dirname "$0")/../../app/tests/e2e/lib.sh"
e2e_init "$1" platform-keyring-e2e
failing_reads=${2:?usage: platform_keyring_e2e.sh <build dir> <failing reads library>}
preload=$(e2e_preload "$failing_reads")
e2e_start_xvfb 1280x800
e2e_start_dbus

keyring_pid= server_pid=
stop_helpers() {
  [ -z "$server_pid" ] || e2e_stop_pid "$server_pid"
  [ -z "$keyring_pid" ] || e2e_stop_pid "$keyring_pid"
}
trap 'stop_helpers; e2e_cleanup' EXIT

printf 'e2e-keyring' | gnome-keyring-daemon --foreground --unlock --components=secrets \
  > "$e2e_work/keyring.log" 2>&1 &
keyring_pid=$!
keyring_answers() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets | grep -q true
}
e2e_wait_until 20 "the keyring to own its bus name" keyring_answers

old_access="old-access-$RANDOM$RANDOM"
new_access="new-access-$RANDOM$RANDOM"
jq -n --arg old "$old_access" --arg new "$new_access" '{routes: {
  "/auth/login": [{body: ({access_token: $new, refresh_token: "new-refresh", expires_in: 3600} | tojson)}],
  "/auth/me": [
    {ifHeader: ["Authorization", ("Bearer " + $old)], body: ({id: "u-old", email: "old@example.com", status: "active"} | tojson)},
    {ifHeader: ["Authorization", ("Bearer " + $new)], body: ({id: "u-new", email: "new@example.com", status: "active"} | tojson)},
    {status: 401, body: "{\"code\":\"unauthorized\"}"}]}}' > "$e2e_work/script.json"
# The server ends when its standard input does; a fifo held open here keeps it running.
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
e2e_wait_until 20 "the platform stand-in to listen" grep -q '^listening ' "$e2e_work/server.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")"

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts=$(jq -nc --arg old "$old_access" \
  '{current: "old@example.com", accounts: {"old@example.com": {access_token: $old, refresh_token: "old-refresh", token_type: "Bearer"}}}')
jq -n --arg accounts "$accounts" '{platformAccounts: $accounts}' > "$prefs"
e2e_copy_example

account() { e2e_hook platform.account; }
account_holds() { account | jq -e "$1" > /dev/null; }

# First start: the account is restored and its tokens are protected under a key in the keyring.
e2e_start_studio
e2e_wait_until 30 "the stored account to be restored" account_holds \
  '.status == "signed_in" and .email == "old@example.com" and .userId == "u-old" and .restoresFinished == 1'
e2e_stop_studio
grep -q platformAccounts "$prefs" || e2e_fail "the stored accounts were lost"
if grep -q -e access_token -e "$old_access" "$prefs"; then e2e_fail "the tokens are still stored in the clear"; fi
[ -z "$(find "$HOME" -name 'credentials.key')" ] || e2e_fail "the key went to the file store, not the keyring"
protected=$(jq -r .platformAccounts "$prefs")

# Second start: the first keyring read of the key fails. A sign-in then adds its account.
e2e_studio_prefix=(env "LD_PRELOAD=$preload" TOVIK_FAILING_SECRET_ENTRY=platformAccountsKey)
e2e_start_studio
e2e_wait_until 30 "the start's restore to end" account_holds '.restoresFinished == 1 and .restoring == false'
grep -q 'get failed: Timeout was reached' "$e2e_log" || e2e_fail "no keyring read failed"
[ "$(jq -r .platformAccounts "$prefs")" = "$protected" ] || e2e_fail "the failed read changed the stored accounts"
signed_in=$(e2e_ask "/hook?name=platform.account&login=new%40example.com&password=e2e-password") ||
  e2e_fail "the sign-in was refused"
echo "$signed_in" | jq -e '.status == "signed_in" and .email == "new@example.com" and .userId == "u-new" and
  .accounts == ["old@example.com", "new@example.com"] and .remembered == true' > /dev/null ||
  e2e_fail "the sign-in did not keep the stored account: $signed_in"
e2e_stop_studio
e2e_studio_prefix=()

# Third start: both accounts are read with the key the first start made.
e2e_start_studio
e2e_wait_until 30 "both accounts to be restored" account_holds \
  '.status == "signed_in" and .email == "new@example.com" and .accounts == ["old@example.com", "new@example.com"]'
account_holds '.offline == false' || e2e_fail "the new account was not restored online: $(account)"
e2e_stop_studio
stored=$(jq -r .platformAccounts "$prefs")

# Fourth start, on the home window, with every keyring read failing: the sign-in holds for this
# run only, the settings say so, and nothing stored changes.
e2e_run=$((e2e_run + 1))
e2e_log="$e2e_work/studio-$e2e_run.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec env "LD_PRELOAD=$preload" TOVIK_FAILING_SECRET_ENTRY=platformAccountsKey \
  TOVIK_FAILING_SECRET_READS=1000000 "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
e2e_wait_until 30 "the home window's restore to end" account_holds '.restoresFinished == 1 and .restoring == false'
signed_in=$(e2e_ask "/hook?name=platform.account&login=new%40example.com&password=e2e-password") ||
  e2e_fail "the sign-in without a key was refused"
echo "$signed_in" | jq -e '.status == "signed_in" and .userId == "u-new" and .remembered == false' > /dev/null ||
  e2e_fail "the sign-in without a key did not hold for the run: $signed_in"
e2e_wait_until 15 "the sidebar's settings" e2e_has_keyed navSettings
e2e_click_keyed navSettings
e2e_wait_until 15 "the settings to say the sign-in is not remembered" e2e_has_keyed settingsSignInNotRemembered
e2e_stop_studio
[ "$(jq -r .platformAccounts "$prefs")" = "$stored" ] || e2e_fail "a sign-in without a key changed the stored accounts"
if grep -q -e "$old_access" -e "$new_access" "$e2e_work"/studio-*.log "$prefs"; then
  e2e_fail "a token reached the studio's output or was stored in the clear"
fi
echo "A sign-in after a failed keyring read kept the stored account beside the new one, under the same key; without any key it held for the run and the settings said so."
