#!/usr/bin/env bash
# The product window's content elements in the real studio under its own Xvfb, signed in against
# a loopback stand-in of the platform: a working copy of the interface (TOVIK_SHELL_DIR) puts a
# probe page on the publications route that binds the publications, home, templates, catalogue,
# versions, brand kits and brand kit draft elements. The page shows the account's publication with
# its app and the library's kit, opens the kit for editing and edits its draft; a package saved
# through the studio shows its download running while the bytes trickle in, then saved.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" product-content-e2e
e2e_start_xvfb 1280x800
# No session bus: the tokens go to the encrypted file in the temporary home.
unset DBUS_SESSION_BUS_ADDRESS TOVIK_PLATFORM_API_URL

prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
accounts='{"current":"me@example.com","accounts":{"me@example.com":{"access_token":"a-1","refresh_token":"r-1","token_type":"Bearer"}}}'
jq -n --arg accounts "$accounts" '{platformAccounts: $accounts}' > "$prefs"

# The stand-in: the account, one workspace, one publication with an Android package whose bytes
# arrive in two pieces four seconds apart.
jq -n '{routes: {
  "/auth/me": [{body: ({id: "u-7", email: "me@example.com", status: "active"} | tojson)}],
  "/api/v1/organizations": [{body: ([{orgId: "o-1", slug: "team", name: "Team"}] | tojson)}],
  "/api/v1/tovik/publications": [{body: ({items: [{projectId: "pr-1", projectSlug: "shop", name: "Shop",
      state: "published", revision: 3, url: "https://shop.tovik-sites.net",
      artifacts: [{target: "android", active: true, revision: 3, lastTaskId: "t-apk"}]}]} | tojson)}],
  "/api/v1/tovik/builds/t-apk": [{body: ({taskId: "t-apk", status: "succeeded",
      artifactRef: "{{origin}}/files/shop.apk"} | tojson)}],
  "/files/shop.apk": [{headers: [["Content-Length", "18"]],
      chunks: [{body: "APK-BYTES", afterMs: 0}, {body: "APK-BYTES", afterMs: 4000}]}]
}}' > "$e2e_work/script.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/script.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
trap 'e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_wait_until 10 "the platform stand-in to listen" grep -q listening "$e2e_work/server.out"
export TOVIK_PLATFORM_API_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")"

# One kit in the brand kit library, under the projects folder the studio uses.
documents=$(xdg-user-dir DOCUMENTS 2>/dev/null || echo "$HOME")
mkdir -p "$documents/TovikProjects/brand-kits/k-sea"
jq -n '{uid: "k-sea", name: "Sea", colors: [{token: "primary", role: "primary", light: "#1e40af"}], typography: {fontFamily: "Inter"}}' \
  > "$documents/TovikProjects/brand-kits/k-sea/brandkit.json"

shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
cp "$e2e_source/app/tests/e2e/data/content_probe.tovik" "$shell/tovik/chrome/publications.tovik"
export TOVIK_SHELL_DIR="$shell"

# The probe's texts carry their values in their keys.
wait_shows() { e2e_wait_until "$1" "$3" e2e_has_keyed "$2"; }

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
account_online() { e2e_hook platform.account | grep -q '"status":"signed_in".*"offline":false'; }
e2e_wait_until 30 "the stored account to be restored online" account_online

e2e_wait_until 15 "the sidebar's publications entry" e2e_has_keyed navPublications
e2e_click_keyed navPublications
e2e_wait_state 15 '"chrome/publications\.tovik":"markup"' "the probe page to show on the publications route"
wait_shows 20 "publications-1-of-1-in" "the account's publication to be counted"
wait_shows 10 "Shop-apps-1-phase--unsaved" "the publication's app without a download"
# The interface's own templates, loaded after the page was built.
templates=$(find "$shell/project_templates" -name template.json | wc -l)
wait_shows 10 "templates-$templates" "the templates to be published after their load"
wait_shows 10 "catalogue-0" "the catalogue (no projects yet) to be published after its load"
wait_shows 10 "kit-Sea-#FF1E40AF-Inter" "the library's kit with its colour and family"
e2e_has_keyed "kits-1" || e2e_fail "the brand kits were not counted"
e2e_has_keyed "versions-0" || e2e_fail "the versions list was not published"
# The loop's status is its last test's, which fails whenever the hour is not the evening's.
greeting=$(for word in morning afternoon evening; do e2e_has_keyed "greeting-$word" && echo "$word"; done || true)
[ -n "$greeting" ] || e2e_fail "the home element gave no greeting"

# The brand kit draft: nothing is edited until the kit is opened; then the page shows the draft,
# and the actions the page sends (a fixed one and a colour row's own) change it.
wait_shows 10 "draft-loading-" "the brand kit draft element without a kit being edited"
e2e_click_keyed draftOpen
wait_shows 10 "draft-ready-Sea" "the opened kit's draft"
wait_shows 10 "draft-colour-primary-brand" "the draft's colour row"
e2e_click_keyed draftRename
wait_shows 10 "draft-ready-Ocean" "the draft renamed by a \"bk.set:\" action"
e2e_click_keyed draft-colour-primary-brand
wait_shows 10 "draft-colour-brand-brand" "the colour row's token set by its own action"

# Saving the package as the publications screen does: the download shows while its bytes arrive.
mkdir -p "$e2e_work/downloads"
port=$(jq -r .port "$e2e_access")
token=$(jq -r .token "$e2e_access")
curl -sf --max-time 60 -G -H "Authorization: Bearer $token" --data-urlencode "name=platform.publications" \
  --data-urlencode "saveArtifact=pr-1" --data-urlencode "path=$e2e_work/downloads/shop.rev3.apk" \
  "http://127.0.0.1:$port/hook" > "$e2e_work/saved.txt" &
saver=$!
wait_shows 10 "Shop-apps-1-phase-running-unsaved" "the running download to show on the page"
wait_shows 20 "Shop-apps-1-phase--saved" "the finished download to show as saved"
wait "$saver" || e2e_fail "the save request failed"
[ "$(cat "$e2e_work/saved.txt")" = "saved shop.rev3.apk" ] || e2e_fail "the package was not saved: $(cat "$e2e_work/saved.txt")"
[ "$(cat "$e2e_work/downloads/shop.rev3.apk")" = "APK-BYTESAPK-BYTES" ] || e2e_fail "the saved package is not the served one"

e2e_stop_studio INT
echo "The probe page showed the publication, its running and then saved download, the other content elements' values, and the brand kit draft changed by its actions."
