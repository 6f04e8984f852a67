#!/usr/bin/env bash
# The product window a signed-in user meets, in the real studio under its own Xvfb with the
# shipped interface, against a loopback stand-in of the platform: the Projects screen lists a
# cloud-only project of the account's workspace, a Download that meets a refused blob says so on
# its row and in a notice, the next Download brings its revision to disk and opens it; a sync of it puts the new revision in the header; the version history lists both revisions,
# names one (its naming dialog closed once by Escape) and compares them; the home screen then
# names its workspace; the settings' billing
# section changes the plan up to the pending payment, the workspaces section invites a member and
# the referral section shows the account's code; the kit editor takes a logo through the studio's
# path dialog; the Projects "Open" survives the screen being left while its folder dialog is open;
# started again with a captive portal's page for the workspaces, Projects still lists the
# downloaded project and says the cloud could not be reached.
# With TOVIK_E2E_SHOTS set, pictures of the screens are written there.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" cloud-e2e
e2e_start_xvfb 1280x800
shots=${TOVIK_E2E_SHOTS:-}
shot() { [ -z "$shots" ] || e2e_screenshot "$shots/$1.png"; }
# TOVIK_E2E_THEME=light shows the screens light; a Russian LANG shows them in Russian.
case "${LANG:-}" in ru*) name_title="Назвать версию" ;; *) name_title="Name this version" ;; esac

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"e2e-access","refresh_token":"e2e-refresh","token_type":"Bearer"}}}'
node -e 'process.stdout.write(JSON.stringify({platformAccounts: process.argv[1]}))' "$accounts" > "$prefs"

mkdir -p "$e2e_work/bin"
printf '#!/bin/sh\necho "$1" >> "%s"\n' "$e2e_work/opened.txt" > "$e2e_work/bin/xdg-open"
chmod +x "$e2e_work/bin/xdg-open"
export PATH="$e2e_work/bin:$PATH"

# The cloud project's revision: the welcome example's manifest and page, served as blobs.
node -e 'const fs = require("fs"), crypto = require("crypto"), [source, out] = process.argv.slice(1);
  const files = ["project.json", "tovik/main.tovik"].map((path) => {
    const body = fs.readFileSync(source + "/examples/welcome/" + path, "utf8");
    return {path, body, sha256: crypto.createHash("sha256").update(body).digest("hex")};
  });
  const team = {orgId: "o-1", slug: "studio-team", name: "Studio team", ownerUserId: "u-7"};
  const routes = {
  "/auth/me": [{body: JSON.stringify({id: "u-7", email: "me@example.com", status: "active"})}],
  "/api/v1/organizations": [{method: "GET", body: JSON.stringify([team])}],
  "/api/v1/organizations/o-1/members": [
    {method: "POST", status: 201, body: JSON.stringify({invitationId: "i-1", email: "new@example.com", role: "developer"})},
    {method: "GET", body: JSON.stringify([{userId: "u-7", email: "me@example.com", role: "owner"}])}],
  "/api/v1/organizations/o-1/invitations": [
    {afterPath: "POST /api/v1/organizations/o-1/members", body: JSON.stringify([{invitationId: "i-1", email: "new@example.com", role: "developer"}])},
    {body: "[]"}],
  "/api/v1/invitations": [{body: "[]"}],
  "/api/v1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-1/ownership-transfers": [{body: "[]"}],
  "/api/v1/organizations/o-1/projects": [{body: JSON.stringify([{projectId: "p-cloud", orgId: "o-1",
    slug: "cloud-shop", name: "Cloud shop", updatedAt: "2026-12-20T10:00:00Z"}])}],
  "/api/v1/projects/p-cloud/snapshots/current": [{body: JSON.stringify({revisionId: "r-3", revision: 3,
    files: files.map(({path, sha256}) => ({path, sha256}))})}],
  "/api/v1/projects/p-cloud/snapshots": [
    {afterPath: "/api/v1/projects/p-cloud/snapshots/r-4:commit", body: JSON.stringify({items: [
      {revisionId: "r-4", revision: 4, committedAt: "2026-12-21T09:00:00Z"},
      {revisionId: "r-3", revision: 3, committedAt: "2026-12-20T10:00:00Z"}]})},
    {body: JSON.stringify({items: [{revisionId: "r-3", revision: 3, committedAt: "2026-12-20T10:00:00Z"}]})}],
  "/api/v1/projects/p-cloud/snapshots:negotiate": [{body: JSON.stringify({revisionId: "r-4", upload: []})}],
  "/api/v1/projects/p-cloud/snapshots/r-4:commit": [{body: JSON.stringify({revisionId: "r-4", revision: 4})}],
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
  "/api/v1/referrals/me": [{body: JSON.stringify({code: "me-code", isPartner: true, discountAvailable: false, invitedCount: 2})}],
  "/api/v1/referrals/partner/dashboard": [{body: JSON.stringify({balances: {availableKopecks: 0}})}],
  "/api/v1/referrals/partner/requisites": [{status: 404, body: JSON.stringify({code: "requisites_not_found"})}],
  };
  for (const file of files) routes["/api/v1/projects/p-cloud/blobs/" + file.sha256] = [{body: file.body}];
  // The first download finds the blob store down; the next one gets the blob.
  routes["/api/v1/projects/p-cloud/blobs/" + files[0].sha256].unshift(
    {status: 500, body: JSON.stringify({code: "blob_store_down", message: "The blob store is down"})});
  fs.writeFileSync(out, JSON.stringify({routes}));' "$e2e_source" "$e2e_work/script.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
port=$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$port"

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
route_is() { e2e_hook studio.state | jq -e --arg route "$1" '.route == $route' > /dev/null; }
account_is() { e2e_hook platform.account | grep -Eq -- "$1"; }
e2e_wait_until 30 "the stored account to be restored online" account_is '"status":"signed_in".*"offline":false'
e2e_wait_until 30 "the sidebar's switcher to list the account's workspace" e2e_has_keyed sidebarWorkspace-o-1
if [ "${TOVIK_E2E_THEME:-}" = light ]; then
  e2e_click_keyed topbarTheme
  e2e_wait_until 10 "the light theme" eval "e2e_hook studio.state | jq -e '.themeMode == \"light\"' > /dev/null"
fi

# Projects: the cloud-only project of the workspace, with its workspace's name and a Download.
e2e_click_keyed navProjects
e2e_wait_until 20 "the cloud project's Download" e2e_has_keyed projectDownload-p-cloud
shot projects
e2e_has_keyed "projectWorkspace-Studio team" || e2e_fail "the cloud project's row does not name its workspace"

# Settings, billing: a plan change from its quote to the pending payment.
e2e_click_keyed navSettings
e2e_wait_until 20 "the settings' tabs" e2e_has_keyed settingsTab-billing
e2e_click_keyed settingsTab-billing
e2e_wait_until 20 "the billing section's plans" e2e_has_keyed plan-pro
e2e_has_keyed subscriptionBadge-none || e2e_fail "the free subscription does not show the badge none"
shot settings-billing
e2e_click_keyed plan-pro
e2e_wait_until 20 "the quote" e2e_has_keyed quoteConfirm
e2e_click_keyed quoteConfirm
e2e_wait_until 20 "the pending payment" e2e_has_keyed pendingRow-pro
grep -q "/pay/pay-7" "$e2e_work/opened.txt" || e2e_fail "the payment page was not opened"

# Settings, workspaces: an invitation typed into the section reaches the platform and is listed.
e2e_click_keyed settingsTab-workspaces
e2e_wait_until 20 "the workspaces section" e2e_has_keyed settingsInviteEmail
e2e_wait_until 20 "the workspace's owner among the members" e2e_has_keyed settingsMember-me@example.com-owner
# The role is chosen before the invitation goes out.
e2e_click_keyed settingsInviteRoleViewer
e2e_click_keyed settingsInviteEmail
e2e_type "new@example.com"
e2e_click_keyed settingsInviteSend
e2e_wait_until 20 "the invitation to be sent" grep -q '"method":"POST","url":"/api/v1/organizations/o-1/members"' "$e2e_work/requests.jsonl"
invited=$(grep '"url":"/api/v1/organizations/o-1/members"' "$e2e_work/requests.jsonl" | jq -r 'select(.method == "POST") | .body')
jq -e '.email == "new@example.com" and .role == "viewer"' <<< "$invited" > /dev/null ||
  e2e_fail "the invitation did not name the typed address and the chosen role: $invited"
e2e_wait_until 20 "the invitation to be listed" e2e_has_keyed settingsInvitation-new@example.com
shot settings-workspaces

# Settings, referrals: the account's code.
e2e_click_keyed settingsTab-referral
e2e_wait_until 20 "the referral code" e2e_has_keyed referralCode-me-code
# The payout requisites typed into the section go to the platform with the chosen kind.
e2e_click_keyed requisitesTypeSoleProprietor
for field in "requisitesInn 7707083893" "requisitesName Ivan Petrov" "requisitesBankAccount 40802810000000000001" \
  "requisitesBik 044525225"; do
  e2e_click_keyed "${field%% *}"
  e2e_type "${field#* }"
done
e2e_click_keyed requisitesSave
saved_requisites() { grep '"url":"/api/v1/referrals/partner/requisites"' "$e2e_work/requests.jsonl" | grep -v '"method":"GET"'; }
e2e_wait_until 20 "the requisites to be sent" saved_requisites
saved_requisites | jq -r .body | jq -e '.type == "SOLE_PROPRIETOR" and .inn == "7707083893" and .name == "Ivan Petrov"
  and .bankAccount == "40802810000000000001" and .bik == "044525225"' > /dev/null ||
  e2e_fail "the requisites sent are not the typed ones: $(saved_requisites)"
shot settings-referral

# Download: the revision written into a fresh folder of the projects folder, linked, and opened.
e2e_click_keyed navProjects
e2e_wait_until 20 "the cloud project's Download again" e2e_has_keyed projectDownload-p-cloud
unread_before=$(e2e_hook studio.state | jq .unread)
e2e_click_keyed projectDownload-p-cloud
e2e_wait_until 30 "the failed download's reason on its row" e2e_has_keyed projectDownloadError-p-cloud
notice_raised() { e2e_hook studio.state | jq -e --argjson before "$unread_before" '.unread > $before' > /dev/null; }
e2e_wait_until 20 "a notice of the failed download" notice_raised
shot projects-download-failed
route_is /projects || e2e_fail "a failed download left the Projects screen"
e2e_click_keyed projectDownload-p-cloud
e2e_wait_until 30 "the downloaded project to open in the studio" route_is /studio
documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME")
downloaded() { grep -lsF -- '"p-cloud"' "$documents/TovikProjects"/*/project.json "$HOME/TovikProjects"/*/project.json 2>/dev/null | head -1; }
was_downloaded() { test -n "$(downloaded)"; }
e2e_wait_until 20 "a project folder linked to the cloud project" was_downloaded
folder=$(dirname "$(downloaded)")
cmp -s "$e2e_source/examples/welcome/tovik/main.tovik" "$folder/tovik/main.tovik" ||
  e2e_fail "the page was not written as the revision holds it"

# The header: after a sync of the downloaded project, the revision the sync published.
e2e_hook "platform.sync&action=sync" > /dev/null || e2e_fail "the sync was refused"
e2e_wait_until 20 "the header to show the synced revision" e2e_has_keyed topbarRevision-4
shot studio-synced

# Home: the downloaded project among the recent ones, under its workspace.
e2e_wait_until 20 "the studio's Back" e2e_has_keyed topbar-back
e2e_click_keyed topbar-back
e2e_wait_until 20 "the product window's home" route_is /home
e2e_wait_until 20 "the home screen to name the project's workspace" e2e_has_keyed "homeRecentWorkspace-Studio team"
shot home

# Version history: the project's revisions on the timeline; a revision's Name opens the dialog.
e2e_ask "/go?route=/version-history" > /dev/null
e2e_wait_until 20 "the version history's route" route_is /version-history
e2e_wait_until 20 "the synced revisions on the timeline" e2e_has_keyed versionRow-r-4
e2e_has_keyed versionRow-r-3 || e2e_fail "the downloaded revision is not on the timeline"
e2e_has_keyed "versionGroup-21.12.2026" || e2e_fail "the timeline does not group by date"
shot version-history
e2e_click_keyed versionName-r-4
e2e_wait_until 20 "the naming dialog" e2e_has_keyed versionNameDialog
e2e_found "text=$name_title" > /dev/null || e2e_fail "the naming dialog has no title"
shot version-history-naming
no_naming() { ! e2e_has_keyed versionNameDialog; }
# Escape closes the naming dialog alone, as it closes a dialog; the history stays.
e2e_press Escape
e2e_wait_until 10 "Escape to close the naming dialog" no_naming
route_is /version-history || e2e_fail "Escape left the version history"
e2e_click_keyed versionName-r-4
e2e_wait_until 20 "the naming dialog again" e2e_has_keyed versionNameDialog
e2e_click_keyed versionNameSave
e2e_wait_until 20 "the naming dialog to close" no_naming
e2e_click_keyed versionCompare
e2e_wait_until 20 "the compare view's selectors" e2e_has_keyed versionToSelector
e2e_click_keyed versionToSelector
e2e_wait_until 20 "the selector's menu of revisions" e2e_has_keyed versionMenu-to-r-3
e2e_click_keyed versionMenu-to-r-3
e2e_wait_until 20 "the chosen revision in the selector" e2e_found "text=r-3  ▾"

# The kit editor: a logo picked in the studio's own path dialog is copied into the kit.
python3 -c 'import base64, sys; open(sys.argv[1], "wb").write(base64.b64decode("iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8BQDwAEhQGAhKmMIQAAAABJRU5ErkJggg=="))' "$e2e_work/mark.png"
e2e_click_keyed navBrandKits
e2e_wait_until 20 "the brand kits' add button" e2e_has_keyed brandKitsAdd
e2e_click_keyed brandKitsAdd
e2e_wait_until 10 "the add dialog's field" e2e_has_keyed brandKitsNewName
e2e_click_keyed brandKitsNewName
e2e_wait_until 10 "the kit's name to be typed" e2e_ask "/type?text=Cloud%20kit"
e2e_click_keyed brandKitsAddConfirm
e2e_wait_until 20 "the kit editor" e2e_has_keyed brandKitName
# The logos section is below the fold: the editor is scrolled until it shows.
logo_upload_shown() { e2e_has_keyed brandKitLogoUpload || { e2e_scroll 940 500 300; false; }; }
e2e_wait_until 20 "the kit editor's logo upload" logo_upload_shown
e2e_click_keyed brandKitLogoUpload
e2e_wait_until 20 "the logo's path dialog over the kit editor" e2e_found "text=Logo"
e2e_wait_until 10 "the path to be typed" e2e_ask "/key?name=a&control=1"
e2e_type "$e2e_work/mark.png"
e2e_key enter
e2e_wait_until 20 "the logo among the kit's logos" e2e_has_keyed brandKitLogo-assets/mark.png
kit=$(grep -lsF '"Cloud kit"' "$documents/TovikProjects/brand-kits"/*/brandkit.json "$HOME/TovikProjects/brand-kits"/*/brandkit.json | head -1)
cmp -s "$e2e_work/mark.png" "$(dirname "$kit")/assets/mark.png" || e2e_fail "the logo was not copied into the kit"

# Open on Projects, then the screen left while the folder dialog is open: a folder without a
# project picked afterwards opens nothing and offers nothing.
mkdir -p "$e2e_work/plain-folder"
e2e_click_keyed navProjects
e2e_wait_until 20 "the projects' Open" e2e_has_keyed projectsOpen
e2e_click_keyed projectsOpen
e2e_wait_until 20 "the folder dialog" e2e_found "text=Open folder"
e2e_ask "/go?route=/help" > /dev/null
e2e_wait_until 20 "the help screen under the dialog" route_is /help
e2e_wait_until 10 "the path to be typed" e2e_ask "/key?name=a&control=1"
e2e_type "$e2e_work/plain-folder"
e2e_key enter
no_dialog() { ! e2e_found "text=Open folder" > /dev/null; }
e2e_wait_until 20 "the folder dialog to close" no_dialog
e2e_wait_until 20 "the studio to answer on the help screen" route_is /help
[ ! -e "$e2e_work/plain-folder/project.json" ] || e2e_fail "a project was made in the picked folder"
kill -0 "$e2e_studio_pid" || e2e_fail "the studio ended after the folder was picked"
e2e_stop_studio INT

# A captive portal's page in place of the workspaces: the Projects screen of the next start still
# lists the downloaded project and says the cloud could not be reached.
e2e_stop_pid "$server_pid"
node -e 'const fs = require("fs"), [from, to] = process.argv.slice(1), script = JSON.parse(fs.readFileSync(from));
  script.routes["/api/v1/organizations"] = [{status: 200, headers: [["Content-Type", "text/html"]],
    body: "<html><body>Sign in to the hotel network</body></html>"}];
  fs.writeFileSync(to, JSON.stringify(script));' "$e2e_work/script.json" "$e2e_work/portal.json"
mkfifo "$e2e_work/portal.in"
exec 4<> "$e2e_work/portal.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/portal.json" "$e2e_work/portal.jsonl" \
  > "$e2e_work/portal.out" < "$e2e_work/portal.in" &
server_pid=$!
e2e_wait_until 10 "the captive portal to listen" grep -q listening "$e2e_work/portal.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/portal.out")"
e2e_run=2
e2e_log="$e2e_work/studio-2.log"
rm -f "$e2e_access"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start again" test -s "$e2e_access"
# The new studio's own window: the last one's id may name nothing now, or another client's window.
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
e2e_wait_until 30 "the stored account to be restored" account_is '"status":"signed_in"'
e2e_click_keyed navProjects
e2e_wait_until 20 "the Projects screen to say the cloud could not be reached" e2e_has_keyed projectsCloudUnreachable
e2e_wait_until 20 "the downloaded project on the Projects screen" e2e_has_keyed projectRow-p-cloud
shot projects-cloud-unreachable
! e2e_has_keyed projectsEmpty || e2e_fail "the Projects screen says there are no projects"
grep -q '"url":"/api/v1/organizations"' "$e2e_work/portal.jsonl" || e2e_fail "the workspaces were not asked for"
e2e_stop_studio INT
echo "product cloud e2e passed"
