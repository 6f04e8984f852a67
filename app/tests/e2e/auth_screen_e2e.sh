#!/usr/bin/env bash
# The sign-in page in the real studio under its own Xvfb, against a loopback stand-in of the
# platform: the top bar's and the sidebar's "Sign in" open "chrome/auth" over the window, its close
# button leaves it; real clicks and typing sign in through it, the page closes and the top bar
# shows the account. The password reaches the platform and no log line or debug answer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" auth-e2e
e2e_start_xvfb 1280x800

password='Sesame-door-907'
node -e 'process.stdout.write(JSON.stringify({routes: {
  "/auth/login": [{method: "POST", body: JSON.stringify({access_token: "e2e-access", refresh_token: "e2e-refresh",
    expires_in: 3600})}],
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{body: "[]"}],
  "/api/v1/invitations": [{body: "[]"}],
  "/api/v1/ownership-transfers": [{body: "[]"}],
  "/api/v1/billing/plans": [{body: "[]"}],
}}))' > "$e2e_work/script.json"
# The server ends when its standard input does; a fifo held open here keeps it running.
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$port"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }

# The product window alone, signed out.
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.surfaces["chrome/sidebar.tovik"] == "markup" and .surfaces["chrome/topbar.tovik"] == "markup"' \
  "the window to show its sidebar and top bar"
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
e2e_wait_until 30 "the account to read as signed out" account_is '"status":"signed_out"'
e2e_has_keyed "topbarInitials-?" || e2e_fail "the signed-out top bar does not show the guest badge"

# The top bar's sign-in opens the page; its close button leaves it, still signed out.
e2e_wait_until 15 "the top bar's sign-in" e2e_has_keyed topbarSignIn
e2e_click_keyed topbarSignIn
wait_holds 20 '.surfaces["chrome/auth.tovik"] == "markup"' "the top bar's sign-in to open the sign-in page"
e2e_wait_until 15 "the page's close button" e2e_has_keyed authClose
e2e_click_keyed authClose
wait_holds 20 '.surfaces["chrome/auth.tovik"] == null' "the close button to leave the sign-in page"

e2e_wait_until 15 "the sidebar's sign-in" e2e_has_keyed sidebarCta
e2e_click_keyed sidebarCta
wait_holds 20 '.surfaces["chrome/auth.tovik"] == "markup"' "the sign-in page to show its document"
e2e_wait_until 15 "the sign-in step" e2e_has_keyed authStep-signIn

# A submit without a password is refused on the page, before any request.
e2e_click_keyed authSubmit
e2e_wait_until 10 "the missing credentials to be shown" e2e_has_keyed authError-credentialsRequired
grep -q '/auth/login' "$e2e_work/requests.jsonl" 2>/dev/null && e2e_fail "an empty form reached the platform"

e2e_click_keyed authEmail
e2e_wait_until 10 "the e-mail field to take text" e2e_ask "/type?text=$(e2e_url_encode me@example.com)"
e2e_click_keyed authPassword
e2e_wait_until 10 "the password field to take text" e2e_ask "/type?text=$(e2e_url_encode "$password")"
e2e_click_keyed authSubmit

e2e_wait_until 30 "the account to be signed in" account_is '"status":"signed_in"'
wait_holds 20 '.surfaces["chrome/auth.tovik"] == null' "the sign-in page to close once signed in"
e2e_wait_until 20 "the top bar to show the account" e2e_has_keyed topbarInitials-ME
e2e_has_keyed topbarSignIn && e2e_fail "the signed-in top bar still offers to sign in"
grep -q '"url":"/auth/login"' "$e2e_work/requests.jsonl" || e2e_fail "the sign-in did not reach the platform"
grep -q "$password" <<< "$(grep '"url":"/auth/login"' "$e2e_work/requests.jsonl")" ||
  e2e_fail "the platform did not receive the typed password"

for hook in studio.state studio.keys platform.account; do
  if grep -q -- "$password" <<< "$(e2e_hook "$hook")"; then e2e_fail "the $hook answer holds the password"; fi
done
e2e_stop_studio INT
if grep -q -- "$password" "$e2e_log"; then e2e_fail "the password reached the studio's output"; fi
echo "auth screen e2e passed"
