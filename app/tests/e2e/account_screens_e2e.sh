#!/usr/bin/env bash
# The account half of the product window in the real studio under its own Xvfb, against a loopback
# stand-in of the platform: a settings page (a working copy of the interface, TOVIK_SHELL_DIR) binds
# BillingData, WorkspacesData and ReferralData. Real clicks carry a plan change from its preview
# to the quote and on to the pending payment; a workspace created from the page appears in the
# sidebar's switcher; a payout of the available income is requested; payout requisites saved from
# the page reach the platform but no log line, no stored file and no debug answer.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" account-e2e
e2e_start_xvfb 1280x800

# The account's tokens, stored as plain JSON; the studio protects them on first read.
prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# Pages the studio opens in the browser are written down instead.
mkdir -p "$e2e_work/bin"
printf '#!/bin/sh\necho "$1" >> "%s"\n' "$e2e_work/opened.txt" > "$e2e_work/bin/xdg-open"
chmod +x "$e2e_work/bin/xdg-open"
export PATH="$e2e_work/bin:$PATH"

inn=770799881234
account=40817810099910004312
node -e 'const inn = process.argv[1], account = process.argv[2];
  const team = {orgId: "o-1", slug: "studio-team", name: "Studio team", ownerUserId: "u-7"};
  const night = {orgId: "o-2", slug: "night-shift", name: "Night shift", ownerUserId: "u-7"};
  process.stdout.write(JSON.stringify({routes: {
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{method: "GET", body: JSON.stringify([team])},
    {method: "GET", afterPath: "POST /api/v1/organizations", body: JSON.stringify([team, night])},
    {method: "POST", status: 201, body: JSON.stringify(night)}],
  "/api/v1/organizations/o-1/members": [{body: JSON.stringify([{userId: "u-7", email: "me@example.com", role: "owner"}])}],
  "/api/v1/organizations/o-2/members": [{body: JSON.stringify([{userId: "u-7", email: "me@example.com", role: "owner"}])}],
  "/api/v1/organizations/o-1/invitations": [{body: "[]"}],
  "/api/v1/organizations/o-2/invitations": [{body: "[]"}],
  "/api/v1/invitations": [{body: "[]"}],
  "/api/v1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-2/ownership-transfers": [{body: "[]"}],
  "/api/v1/billing/plans": [{body: JSON.stringify([{code: "free", name: "Free"},
    {code: "pro", name: "Pro", priceKopecks: 99000, tier: 1}])}],
  "/api/v1/billing/credits/packs": [{body: "[]"}],
  "/api/v1/billing/subscription": [{body: JSON.stringify({plan: "free", status: "NONE"})}],
  "/api/v1/billing/payments": [{body: "[]"}],
  "/api/v1/billing/credits/balance": [{body: JSON.stringify({balance: 40})}],
  "/api/v1/billing/credits/history": [{body: JSON.stringify({items: []})}],
  "/api/v1/billing/subscription/change-preview": [{body: JSON.stringify({mode: "NEW_SUBSCRIPTION",
    targetPlan: "pro", amountKopecks: 99000, creditKopecks: 0, remainingDays: 0, periodDays: 30})}],
  "/api/v1/billing/subscription/checkout": [{body: JSON.stringify({paymentId: "pay-7",
    paymentUrl: "{{origin}}/pay/pay-7"})}],
  "/api/v1/billing/payments/pay-7": [{body: JSON.stringify({id: "pay-7", status: "NEW", planCode: "pro"})}],
  "/api/v1/referrals/me": [{body: JSON.stringify({code: "me-code", isPartner: true, discountAvailable: false})}],
  "/api/v1/referrals/partner/dashboard": [
    {afterPath: "POST /api/v1/referrals/partner/payout-requests", body: JSON.stringify({balances: {availableKopecks: 0},
      payoutRequests: [{id: "po-1", amountKopecks: 320000, status: "PENDING", createdAt: "2026-12-17T10:00:00Z"}]})},
    {body: JSON.stringify({balances: {availableKopecks: 320000}})}],
  "/api/v1/referrals/partner/payout-requests": [{method: "POST", body: JSON.stringify({id: "po-1",
    amountKopecks: 320000, status: "PENDING", createdAt: "2026-12-17T10:00:00Z"})}],
  "/api/v1/referrals/partner/requisites": [
    {method: "GET", status: 404, body: JSON.stringify({code: "requisites_not_found"})},
    {method: "PUT", body: JSON.stringify({type: "SELF_EMPLOYED", inn: inn, name: "Ivan Payee",
      bankAccount: account, bik: "044525974", verified: false})}],
}}))' "$inn" "$account" > "$e2e_work/script.json"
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

# The interface's working copy whose settings page is the account page.
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
cp "$e2e_source/app/tests/e2e/account/settings.tovik" "$shell/tovik/chrome/settings.tovik"
export TOVIK_SHELL_DIR="$shell"

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_until 30 "the sidebar's switcher to list the account's workspace" e2e_has_keyed sidebarWorkspace-o-1

e2e_click_keyed navSettings
e2e_wait_until 20 "the account page to show the plans" e2e_has_keyed plan-pro
e2e_has_keyed subscriptionBadge-none || e2e_fail "the free subscription does not show the badge none"
e2e_has_keyed plan-free || e2e_fail "the free plan has no row"

# The road of one plan change: preview, the quote row, confirm, the pending row.
e2e_click_keyed plan-pro
e2e_wait_until 20 "the quote row to show" e2e_has_keyed quoteConfirm
# Whole roubles with a no-break space before the sign.
e2e_wait_until 10 "the quote to name its amount" e2e_has_keyed "$(printf 'quote-990\xc2\xa0\xe2\x82\xbd-Pro')"
grep -q '"url":"/api/v1/billing/subscription/change-preview?planCode=pro"' "$e2e_work/requests.jsonl" ||
  e2e_fail "the preview did not ask the platform for the quote"
e2e_click_keyed quoteConfirm
e2e_wait_until 20 "the pending payment row to show" e2e_has_keyed pendingRow-pro
e2e_poll 5 test -s "$e2e_work/opened.txt" || e2e_fail "the payment page was not opened"
grep -q "/pay/pay-7" "$e2e_work/opened.txt" || e2e_fail "another page was opened: $(cat "$e2e_work/opened.txt")"
e2e_has_keyed quoteConfirm && e2e_fail "the quote row stayed after the checkout"

# A workspace created from the page is selected and listed in the sidebar's switcher.
e2e_click_keyed createNightShift
e2e_wait_until 20 "the new workspace to reach the sidebar's switcher" e2e_has_keyed sidebarWorkspace-o-2
e2e_has_keyed settingsWorkspace-o-2 || e2e_fail "the page does not list the new workspace"
e2e_has_keyed createError- || e2e_fail "the creation left an error"
grep -q '"method":"POST","url":"/api/v1/organizations"' "$e2e_work/requests.jsonl" ||
  e2e_fail "the workspace was not created on the platform"

# The available income is asked for as a payout and listed once the cabinet reloads.
e2e_wait_until 20 "the referral income to show" e2e_has_keyed "$(printf 'requestPayout-3\xc2\xa0200\xc2\xa0\xe2\x82\xbd')"
e2e_click_keyed "$(printf 'requestPayout-3\xc2\xa0200\xc2\xa0\xe2\x82\xbd')"
e2e_wait_until 20 "the payout to be listed" e2e_has_keyed payouts-1
grep -q '"method":"POST","url":"/api/v1/referrals/partner/payout-requests"' "$e2e_work/requests.jsonl" ||
  e2e_fail "the payout was not requested from the platform"
grep -q '320000' <<< "$(grep '"url":"/api/v1/referrals/partner/payout-requests"' "$e2e_work/requests.jsonl")" ||
  e2e_fail "the payout did not ask for the available income"

# Payout requisites go to the platform and nowhere else.
e2e_wait_until 20 "the requisites to load as not filled" e2e_has_keyed requisitesState-notFilled
e2e_click_keyed saveRequisites
e2e_wait_until 20 "the saved requisites to wait for verification" e2e_has_keyed requisitesState-pending
grep -q "$inn" "$e2e_work/requests.jsonl" || e2e_fail "the requisites did not reach the platform"
for hook in studio.state studio.keys platform.account platform.billing platform.referral; do
  if grep -q -e "$inn" -e "$account" <<< "$(e2e_hook "$hook")"; then e2e_fail "the $hook answer holds the requisites"; fi
done
e2e_stop_studio INT
if grep -q -e "$inn" -e "$account" "$e2e_log"; then e2e_fail "the requisites reached the studio's output"; fi
if grep -rq -e "$inn" -e "$account" "$HOME"; then e2e_fail "the requisites were stored: $(grep -rl -e "$inn" "$HOME")"; fi
echo "account screens e2e passed"
