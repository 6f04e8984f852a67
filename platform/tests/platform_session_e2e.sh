#!/usr/bin/env bash
# The real studio restores a stored platform account at start. The preferences hold the account's
# tokens as plain JSON: the first start, whose platform address does not answer, shows the account
# signed in and offline and leaves the tokens protected; a second start against a loopback stand-in
# of the platform restores the same account online and loads its workspaces and billing; a credit
# pack bought through the "billing:credits:" action opens the payment page and the payment watch
# brings the new balance; a referral link on the command line is attributed to the account and
# the partner cabinet loads; a chat message of the HTTP agent in proxy mode carries the account's
# token; a published package is saved to a file and the
# publication unpublished, watched until its takedown ends; the open project, linked to a cloud
# project, is pushed as a snapshot and built twice, the second build of the same revision with a
# new idempotency key; an older revision of the version history is restored over it. Read through
# the "platform.account", "platform.billing", "platform.referral", "platform.publications",
# "platform.builds" and "platform.history" hooks. Through "platform.sync" the catalogue merges the
# open project with the workspace's cloud projects and a cloud-only one is downloaded into a fresh
# folder of the projects folder, linked and marked synced; through "builds.session" the builds
# window asks consent for a domain no website serves.
set -euo pipefail
build_dir=$(cd "${1:?usage: platform_session_e2e.sh <build dir>}" && pwd)
studio="$build_dir/app/tovik_studio"
source_dir=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
  export TOVIK_E2E_UNDER_XVFB=1
  exec xvfb-run -a -s "-screen 0 1280x800x24" "$0" "$@"
fi

work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-platform-e2e.XXXXXX")
studio_pid=
server_pid=
proxy_pid=
finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill "$studio_pid" 2>/dev/null || true; fi
  if [ -n "$server_pid" ] && kill -0 "$server_pid" 2>/dev/null; then kill "$server_pid" 2>/dev/null || true; fi
  if [ -n "$proxy_pid" ] && kill -0 "$proxy_pid" 2>/dev/null; then kill "$proxy_pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap finish EXIT

project="$work/welcome"
cp -R "$source_dir/examples/welcome" "$project"
node -e 'const fs = require("fs"); const file = process.argv[1] + "/project.json";
  const manifest = JSON.parse(fs.readFileSync(file, "utf8"));
  manifest.remote = {projectId: "cp-1"};
  manifest.configurations = [{name: "Android", target: "android"}];
  manifest.domains = ["shop.example.com"];
  fs.writeFileSync(file, JSON.stringify(manifest, null, 2))' "$project"
mkdir -p "$work/home/.local/share/tovik" "$work/run"
chmod 700 "$work/run"
prefs="$work/home/.local/share/tovik/shared_preferences.json"
access_token="e2e-access-$RANDOM$RANDOM"
refresh_token="e2e-refresh-$RANDOM$RANDOM"
page_secret="e2e-page-$RANDOM$RANDOM"
accounts=$(printf '{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"%s","refresh_token":"%s","token_type":"Bearer"}}}' \
  "$access_token" "$refresh_token")
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

# Pages the studio opens in the browser are written down instead.
mkdir -p "$work/bin"
printf '#!/bin/sh\necho "$1" >> "%s"\n' "$work/opened.txt" > "$work/bin/xdg-open"
chmod +x "$work/bin/xdg-open"
export PATH="$work/bin:$PATH"

# No session bus: the credential store is the encrypted file in the temporary home, never the
# keyring of whoever runs the test.
unset DBUS_SESSION_BUS_ADDRESS TOVIK_PLATFORM_API_URL
export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" XDG_DATA_HOME= TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
cd "$source_dir"

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state || true)" >&2
  echo "--- studio output:" >&2
  cat "$work/studio.log" >&2
  exit 1
}
access="$HOME/.tovik/debug-control.json"
# A debug hook's answer; further arguments are name=value parameters.
hook() {
  local name=$1 port token
  shift
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  local parameters=(--data-urlencode "name=$name")
  for pair in "$@"; do parameters+=(--data-urlencode "$pair"); done
  curl -sf --max-time 5 -G -H "Authorization: Bearer $token" "${parameters[@]}" "http://127.0.0.1:$port/hook"
}
state() { hook platform.account; }
billing() { hook platform.billing "$@"; }
referral() { hook platform.referral "$@"; }
# Waits up to 30 s until a hook's answer matches every extended regular expression given.
wait_for_hook() {
  local name=$1 what=$2 answer pattern matched
  shift 2
  for _ in $(seq 300); do
    answer=$(hook "$name" 2>/dev/null || true)
    matched=1
    for pattern in "$@"; do grep -Eq -- "$pattern" <<< "$answer" || matched=0; done
    [ "$matched" -eq 1 ] && return 0
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  echo "--- last $name answer: $answer" >&2
  fail "$what"
}
wait_for_billing() { wait_for_hook platform.billing "$@"; }
# Waits up to 30 s until the account state matches an extended regular expression.
wait_for() {
  local pattern=$1 what=$2
  for _ in $(seq 300); do
    if state 2>/dev/null | grep -Eq -- "$pattern"; then return 0; fi
    kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
# Further arguments go to the studio after the project.
start_studio() {
  rm -f "$access"
  "$studio" --open "$project" "$@" > "$work/studio.log" 2>&1 &
  studio_pid=$!
  for _ in $(seq 300); do [ -s "$access" ] && break; sleep 0.1; done
  [ -s "$access" ] || fail "the debug control server did not start"
}
stop_studio() {
  kill -INT "$studio_pid"
  local code=0
  wait "$studio_pid" || code=$?
  studio_pid=
  [ "$code" -eq 0 ] || fail "the studio ended with $code after SIGINT"
  if grep -q -e "$access_token" -e "$refresh_token" -e "$page_secret" "$work/studio.log"; then
    fail "a token or a payment page's query reached the studio's output"
  fi
}

# First start: the build's platform address does not answer.
start_studio
wait_for '"status":"signed_in","email":"me@example.com".*"offline":true.*"accounts":\["me@example.com"\].*"restoresFinished":1' \
  "the stored account to be restored offline"
stop_studio
grep -q platformAccounts "$prefs" || fail "the stored accounts were lost"
if grep -q -e access_token -e "$access_token" "$prefs"; then fail "the tokens are still stored in the clear"; fi

# Second start: a loopback stand-in of the platform knows the account. A referral link comes with
# the start's command line.
# The account's credits and payments change once the stand-in has been asked about the payment.
node -e 'const paid = "/api/v1/billing/payments/pay-1"; const restored = "Text \"Restored from rev-2\"\n";
  const restoredSha = require("crypto").createHash("sha256").update(restored).digest("hex");
  const cloud = "Text \"From the cloud\"\n";
  const cloudSha = require("crypto").createHash("sha256").update(cloud).digest("hex");
  process.stdout.write(JSON.stringify({routes: {
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{body: JSON.stringify([{orgId: "o-1", slug: "studio-team", name: "Studio team"}])}],
  "/api/v1/billing/plans": [{body: JSON.stringify([{code: "free"}, {code: "pro", priceKopecks: 99000}])}],
  "/api/v1/billing/credits/packs": [{body: JSON.stringify([{code: "c100", credits: 100, priceKopecks: 19900}])}],
  "/api/v1/billing/subscription": [{body: JSON.stringify({plan: "pro", status: "ACTIVE", cardMask: "**42"})}],
  "/api/v1/billing/payments": [{body: "[]"},
    {afterPath: paid, body: JSON.stringify([{id: "pay-1", status: "CONFIRMED"}])}],
  "/api/v1/billing/credits/balance": [{body: JSON.stringify({balance: 40})},
    {afterPath: paid, body: JSON.stringify({balance: 140})}],
  "/api/v1/billing/credits/history": [{body: JSON.stringify({items: []})},
    {afterPath: paid, body: JSON.stringify({items: [{id: "h-1", type: "PURCHASE", amount: 100, balanceAfter: 140}]})}],
  "/api/v1/billing/credits/checkout": [{body: JSON.stringify({paymentId: "pay-1",
    paymentUrl: "{{origin}}/pay/pay-1?sig=" + process.argv[1]})}],
  "/api/v1/billing/payments/pay-1": [{body: JSON.stringify({id: "pay-1", status: "CONFIRMED"})}],
  "/api/v1/referrals/attribution": [{status: 204}],
  "/api/v1/tovik/publications": [{body: JSON.stringify({items: [{projectId: "pr-1", projectSlug: "shop", name: "Shop",
      state: "published", revision: 3, url: "https://shop.tovik-sites.net",
      artifacts: [{target: "android", active: true, revision: 3, lastTaskId: "t-apk"}]}]})},
    {afterPath: "/api/v1/tovik/builds/t-down", body: JSON.stringify({items: [{projectId: "pr-1", projectSlug: "shop",
      name: "Shop", state: "unpublished", unpublishedReason: "manual"}]})}],
  "/api/v1/tovik/publications/pr-1:unpublish": [{body: JSON.stringify({tasks: [{taskId: "t-down", status: "running"}]})}],
  "/api/v1/tovik/builds/t-down": [{body: JSON.stringify({taskId: "t-down", status: "succeeded"})}],
  "/api/v1/tovik/builds/t-apk": [{body: JSON.stringify({taskId: "t-apk", status: "succeeded",
    artifactRef: "{{origin}}/files/shop.apk"})}],
  "/files/shop.apk": [{body: "APK-BYTES"}],
  "/api/v1/projects/cp-1/builds": [{body: JSON.stringify({items: []})},
    {afterPath: "/api/v1/tovik/builds/t-b2", body: JSON.stringify({items: [{taskId: "t-b2", status: "failed",
      configurationName: "Android", target: "android", revisionId: "rev-1", revision: 1}, {taskId: "t-b1",
      status: "succeeded", configurationName: "Android", target: "android", revisionId: "rev-1", revision: 1}]})},
    {afterPath: "/api/v1/tovik/builds/t-b1", body: JSON.stringify({items: [{taskId: "t-b1", status: "succeeded",
      configurationName: "Android", target: "android", revisionId: "rev-1", revision: 1}]})}],
  "/api/v1/projects/cp-1/snapshots:negotiate": [{body: JSON.stringify({revisionId: "rev-1", upload: []})}],
  "/api/v1/projects/cp-1/snapshots/rev-1:commit": [{body: JSON.stringify({revisionId: "rev-1", revision: 1})}],
  "/api/v1/tovik/builds": [{body: JSON.stringify({taskId: "t-b1", status: "queued", target: "android"})},
    {afterPath: "/api/v1/tovik/builds/t-b1", body: JSON.stringify({taskId: "t-b2", status: "queued", target: "android"})}],
  "/api/v1/tovik/builds/t-b1": [{body: JSON.stringify({taskId: "t-b1", status: "succeeded", target: "android",
    revisionId: "rev-1", configurationName: "Android"})}],
  "/api/v1/tovik/builds/t-b2": [{body: JSON.stringify({taskId: "t-b2", status: "failed", target: "android",
    revisionId: "rev-1", configurationName: "Android"})}],
  "/api/v1/projects/cp-1/snapshots": [{body: JSON.stringify({items: [{revisionId: "rev-2", revision: 2, fileCount: 1},
    {revisionId: "rev-1", revision: 1, fileCount: 9}]})}],
  "/api/v1/projects/cp-1/snapshots/rev-2": [{body: JSON.stringify({revisionId: "rev-2", revision: 2,
    files: [{path: "tovik/main.tovik", sha256: restoredSha}]})}],
  ["/api/v1/projects/cp-1/blobs/" + restoredSha]: [{body: restored}],
  "/api/v1/organizations/o-1/projects": [{body: JSON.stringify([
    {projectId: "cp-1", orgId: "o-1", slug: "welcome-app", name: "Welcome app", updatedAt: "2026-03-01T10:00:00Z"},
    {projectId: "cp-2", orgId: "o-1", slug: "cloud-shop", name: "Cloud shop"}])}],
  "/api/v1/projects/cp-2/snapshots/current": [{body: JSON.stringify({revisionId: "rev-5", revision: 5,
    files: [{path: "tovik/main.tovik", sha256: cloudSha}, {path: "../outside.tovik", sha256: cloudSha}]})}],
  ["/api/v1/projects/cp-2/blobs/" + cloudSha]: [{body: cloud}],
  "/api/v1/referrals/me": [{body: JSON.stringify({code: "me-code", isPartner: true, discountAvailable: true})}],
  "/api/v1/referrals/partner/dashboard": [{body: JSON.stringify({balances: {availableKopecks: 320000}})}],
  "/api/v1/referrals/partner/requisites": [{status: 404, body: JSON.stringify({code: "requisites_not_found"})}],
  "/api/v1/referrals/partner/payout-requests": [{status: 409,
    body: JSON.stringify({code: "insufficient_balance", requiredKopecks: 500000, balanceKopecks: 320000})}],
}}))' "$page_secret" > "$work/script.json"
# The server ends when its standard input does; a fifo held open here keeps it running.
mkfifo "$work/server.in"
exec 3<> "$work/server.in"
node "$source_dir/base/tests/data/scripted_http_server.js" "$work/script.json" "$work/requests.jsonl" \
  "$work/stats.json" > "$work/server.out" < "$work/server.in" &
server_pid=$!
for _ in $(seq 100); do grep -q listening "$work/server.out" 2>/dev/null && break; sleep 0.1; done
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$work/server.out")
[ -n "$port" ] || fail "the platform stand-in did not start"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$port"
# The HTTP agent, chosen last time, talks to the AI proxy on the account's credits: a stand-in of the
# proxy on loopback logs the bearer each request carries.
node "$source_dir/agents/tests/node/deep_seek_fake.mjs" "$work/proxy.jsonl" > "$work/proxy.out" 2>&1 &
proxy_pid=$!
for _ in $(seq 100); do grep -q '^listening ' "$work/proxy.out" 2>/dev/null && break; sleep 0.1; done
proxy_port=$(sed -n 's/^listening //p' "$work/proxy.out")
[ -n "$proxy_port" ] || fail "the AI proxy stand-in did not start"
mkdir -p "$HOME/.tovik"
printf 'deepseek' > "$HOME/.tovik/agent_backend"
export DEEPSEEK_MODE=proxy DEEPSEEK_PROXY_URL="http://127.0.0.1:$proxy_port"
start_studio "tovik://invite?ref=Team-One"
wait_for '"status":"signed_in","email":"me@example.com","userId":"u-7","platformStatus":"active","offline":false' \
  "the account to be restored online"
wait_for '"workspaces":\["Studio team"\],"currentWorkspace":"Studio team"' "the account's workspaces to load"
grep -q "\"Bearer $access_token\"" "$work/requests.jsonl" || fail "the restore did not present the stored token"

# A chat message in proxy mode is signed with the platform session's token, and answered.
[ "$(hook agent.send text="Make the title bigger")" = "sent" ] || fail "the chat message was not taken"
answered='.agent.active == "deepseek" and (.agent.backends[] | select(.id == "deepseek") | .messages >= 2)'
for _ in $(seq 300); do hook studio.state 2>/dev/null | jq -e "$answered" > /dev/null && break; sleep 0.1; done
hook studio.state | jq -e "$answered" > /dev/null || fail "the proxy's answer did not reach the conversation"
[ "$(jq -r 'select(.url | endswith("/chat/completions")) | .authorization' "$work/proxy.jsonl" | sort -u)" = \
  "Bearer $access_token" ] || fail "the proxy was not asked with the account's token: $(cat "$work/proxy.jsonl")"

# Billing: the catalogue and the signed-in account's subscription and credits.
wait_for_billing "the account's billing to load" '"plans":\["free","pro"\]' '"creditPacks":\["c100"\]' \
  '"subscription":\{[^}]*"plan":"pro"' '"credits":40' '"loading":false' '"error":null'
# A credit pack: the payment page opens, and the watch's first check finds the payment confirmed.
billing action=billing:credits:c100 > /dev/null || fail "the billing action was not taken"
wait_for_billing "the payment page to open" '"pagesOpened":1'
grep -q "/pay/pay-1?sig=$page_secret" "$work/opened.txt" || fail "the payment page was not opened"
wait_for_billing "the payment watch to bring the new balance" '"pendingPayment":null' '"credits":140' \
  '"creditHistory":1' '"payments":\[\{"id":"pay-1","status":"CONFIRMED"\}\]'
grep -q '"url":"/api/v1/billing/payments/pay-1"' "$work/requests.jsonl" || fail "the payment was not checked"
[ "$(billing action=builds:refresh)" = "not a billing action: builds:refresh" ] || fail "another area's action was taken"

# Referrals: the link's code was attributed to the account and forgotten; the cabinet loaded.
wait_for_hook platform.referral "the referral cabinet to load" '"standing":\{"code":"me-code"' \
  '"availableKopecks":320000' '"requisitesState":"notFilled"' '"attributionsFinished":[1-9]' '"billingDiscount":true'
grep -q '"url":"/api/v1/referrals/attribution".*"body":"{\\"code\\":\\"team-one\\",\\"source\\":\\"link\\"}"' \
  "$work/requests.jsonl" || fail "the pending referral code was not attributed"
referral action=referral.payout:500000 > /dev/null || fail "the referral action was not taken"
wait_for_hook platform.referral "the refused payout's shortfall" '"actionError":"insufficient_balance"' \
  '"shortfallKopecks":180000'
# Publications: the list with its corrected address, a package saved, then the takedown watched.
wait_for_hook platform.publications "the publications to load" \
  '"projectId":"pr-1","state":"published","url":"https://shop.tovik.site","hasWebsite":true,"apps":\["shop.rev3.apk"\]'
mkdir -p "$work/downloads"
echo "old content" > "$work/downloads/shop.rev3.apk"
[ "$(hook platform.publications saveArtifact=pr-1 path="$work/downloads/shop.rev3.apk")" = "saved shop.rev3.apk" ] ||
  fail "the package was not saved"
[ "$(cat "$work/downloads/shop.rev3.apk")" = "APK-BYTES" ] || fail "the saved package is not the served one"
[ "$(ls "$work/downloads")" = "shop.rev3.apk" ] || fail "a partial download was left behind"
if grep -qi '"authorization"' <<< "$(grep '"url":"/files/shop.apk"' "$work/requests.jsonl")"; then
  fail "the package download carried the account's token"
fi
hook platform.publications action=unpublish:pr-1 > /dev/null || fail "the unpublish action was not taken"
wait_for_hook platform.publications "the takedown to be watched" '"state":"unpublishing"'
wait_for_hook platform.publications "the takedown to end in a reload" '"state":"unpublished"' '"takedownWatched":false'
grep -q '"url":"/api/v1/tovik/builds/t-down"' "$work/requests.jsonl" || fail "the takedown task was not checked"

# Builds: the linked project is pushed, built, watched until the build ends, then built again.
wait_for_hook platform.builds "the builds history to load" '"builds":\[\]' '"loading":false' '"canPublishContent":true'
hook platform.builds action=start:Android > /dev/null || fail "the build was not started"
wait_for_hook platform.builds "the build to be watched until it succeeds" \
  '"taskId":"t-b1","status":"succeeded","configurationName":"Android"' '"watching":false' '"busy":false'
grep -q '"lastSyncedRevisionId": "rev-1"' "$project/.tovik/sync.json" || fail "the pushed revision was not kept"
grep -q '"url":"/api/v1/projects/cp-1/snapshots:negotiate"' "$work/requests.jsonl" || fail "no snapshot was negotiated"
hook platform.builds action=start:Android > /dev/null || fail "the second build was not started"
wait_for_hook platform.builds "the second build to end" '"taskId":"t-b2","status":"failed"' '"watching":false'
node -e 'const lines = require("fs").readFileSync(process.argv[1], "utf8").trim().split("\n").map(JSON.parse);
  const keys = lines.filter((r) => r.url === "/api/v1/tovik/builds" && r.method === "POST")
    .map((r) => (r.headers.find(([n]) => n.toLowerCase() === "idempotency-key") || [])[1]);
  const negotiations = lines.filter((r) => r.url.endsWith("snapshots:negotiate")).length;
  if (JSON.stringify(keys) !== JSON.stringify(["cp-1:rev-1:Android:android", "cp-1:rev-1:Android:android#1"]) ||
      negotiations !== 1) { console.error(JSON.stringify({keys, negotiations})); process.exit(1); }' \
  "$work/requests.jsonl" || fail "the builds were not enqueued with their idempotency keys after one push"

# Version history: the pushed rev-1 is current; restoring rev-2 writes its file over the project.
hook platform.history action=open > /dev/null || fail "the history did not open"
wait_for_hook platform.history "the history to list the revisions" '"revisions":\["rev-2","rev-1"\]' \
  '"current":"rev-1"' '"linked":true'
hook platform.history action=restore:rev-2 | grep -q '"outcome":"restored"' || fail "rev-2 was not restored"
[ "$(cat "$project/tovik/main.tovik")" = 'Text "Restored from rev-2"' ] || fail "the restored file is not rev-2's"
grep -q '"lastSyncedRevisionId": "rev-2"' "$project/.tovik/sync.json" || fail "the restored revision was not kept"
wait_for_hook platform.history "the restored revision to be current" '"current":"rev-2"'
hook platform.sync | grep -q '"state":{"phase":"done","revisionLabel":"2"' || fail "the restore is not the sync state"

# The catalogue: the open project, linked to cp-1, as downloaded; cp-2 only in the cloud. Downloading
# cp-2 writes its current revision into a fresh folder of the projects folder, linked and synced.
catalog=$(hook platform.sync action=catalog)
echo "$catalog" | jq -e '.catalog[0] | .state == "downloaded" and .id == "cp-1" and .slug == "welcome-app"
  and .workspaceName == "Studio team" and .name == "welcome"' > /dev/null || fail "the open project is not downloaded: $catalog"
echo "$catalog" | jq -e '.catalog[-1] | .state == "cloudOnly" and .id == "cp-2" and .path == null
  and .contentBaseUrl == "https://cloud-shop.content.tovik.site"' > /dev/null || fail "cp-2 is not in the cloud only: $catalog"
downloaded=$(hook platform.sync action=download:cp-2)
folder=$(echo "$downloaded" | jq -r .downloaded)
[ -n "$folder" ] && [ "$folder" != null ] || fail "cp-2 was not downloaded: $downloaded"
[ "$(basename "$folder")" = cloud-shop ] || fail "the download's folder is not named after the slug: $folder"
[ "$(cat "$folder/tovik/main.tovik")" = 'Text "From the cloud"' ] || fail "the downloaded file is not cp-2's"
[ ! -e "$(dirname "$folder")/outside.tovik" ] || fail "a path leaving the folder was written"
echo "$downloaded" | jq -e '.progress == [[1,1]] and .downloadState.phase == "done" and .downloadState.fileCount == 1' \
  > /dev/null || fail "the download's progress and state: $downloaded"
jq -e '.remote.projectId == "cp-2" and .remote.slug == "cloud-shop" and .remote.orgId == "o-1"' "$folder/project.json" \
  > /dev/null || fail "the downloaded folder is not linked to cp-2"
jq -e '.lastSyncedRevisionId == "rev-5" and .revisionLabel == "5"' "$folder/.tovik/sync.json" > /dev/null ||
  fail "the downloaded folder is not marked synced"

# The builds window: the project's configuration is chosen, and its domain, which no website
# configuration serves, waits for consent before anything is published.
opened=$(hook builds.session action=open)
echo "$opened" | jq -e '.chosen == ["Android"] and .canPublish == false and
  (.checks | map(.id)) == ["domains-without-a-site:shop.example.com"] and
  .checks[0].title == "This project builds no website, so its domains route nothing"' > /dev/null ||
  fail "the builds window's checks: $opened"
hook builds.session action=consent:domains-without-a-site:shop.example.com | jq -e '.canPublish == true' > /dev/null ||
  fail "the consent did not allow publishing"

stop_studio
if grep -q referralCode "$prefs"; then fail "the attributed referral code is still stored"; fi
echo "The studio restored the stored platform account offline and online, with its tokens protected, bought credits, attributed a referral and saved and unpublished a publication, and built the linked project."
