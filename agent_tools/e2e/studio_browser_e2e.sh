#!/usr/bin/env bash
# The browser tools as an outside agent uses them on the running studio: the real studio under
# its own Xvfb on a copy of the fixture website, the protocol client found through the instance
# registry, and a loopback site the client serves itself; then the preview serves the website
# and the client takes its whole page, a component on a page of its own and the site in its own
# browser. The studio's headless browsers are the test Chromium (no sandbox, as the checks run as
# root).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../app/tests/e2e/lib.sh"
e2e_init "${1:-}" agent-browser
e2e_start_xvfb 1280x800
e2e_start_dbus
e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"
# Pages taller than any viewport: a red band over a blue one.
for page in home main; do
  printf '%s\n' 'Column crossAxisAlignment: stretch' '  Container height: 300 color: 0xFFFF0000' '  Container height: 1700 color: 0xFF0000FF' \
    > "$e2e_project/tovik/$page.tovik"
done
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
export TOVIK_MCP_PORT=0
export CHROME_EXECUTABLE="$here/../../tools/chromium_for_tests"
outside="$e2e_work/outside"
mkdir -p "$outside"
# The studio's temporary folders, where the browser's profile must not outlive it.
export TMPDIR="$e2e_work/tmp"
mkdir -p "$TMPDIR"
printf '<!doctype html><title>Inside</title><body style="margin:0;background:#00ff00">inside the project</body>' \
  > "$e2e_project/inside.html"
printf '<!doctype html><title>Outside</title><body>outside</body>' > "$outside/outside.html"
# A key outside the project, and project pages that lead to it once they are open: a redirect of
# the page itself and one of its script.
printf '<!doctype html><title>Key</title><body>PRIVATE-KEY-TEXT</body>' > "$outside/key.html"
printf '<!doctype html><meta http-equiv="refresh" content="0; url=file://%s"><title>Moving</title>moving' \
  "$outside/key.html" > "$e2e_project/redirect.html"
printf '<!doctype html><title>Script</title><script>location.href="file://%s"</script>' \
  "$outside/key.html" > "$e2e_project/scripted.html"
# A document of the project that is a link to one outside it, whose wording must not be found.
printf 'Column\n  Text "linked-out-secret-wording"\n' > "$outside/secret.tovik"
ln -s "$outside/secret.tovik" "$e2e_project/tovik/linked.tovik"

e2e_start_studio
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 20 "the studio's entry in the instance registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"

echo "-- the browser tools on the running studio"
TOVIK_E2E_PROJECT="$e2e_project" TOVIK_E2E_OUTSIDE="$outside" TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" \
  node --test --test-force-exit "$here/studio_browser.test.mjs" || e2e_fail "the browser tools' checks on the studio failed"

echo "-- the preview serves the website"
e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode preview:source:web)" > /dev/null ||
  e2e_fail "the preview's source did not switch to the website"
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
TOVIK_E2E_STUDIO_PID="$e2e_studio_pid" node --test --test-force-exit --test-concurrency=1 "$here/studio_site.test.mjs" ||
  e2e_fail "the served website's checks on the studio failed"

studio_pid=$e2e_studio_pid
e2e_stop_studio INT
# The client left its page open: the browser ends with the studio, and its profile goes too.
if compgen -G "$TMPDIR/tovik_agent_browser*" > /dev/null; then
  e2e_fail "the browser's profile outlived the studio: $(ls -d "$TMPDIR"/tovik_agent_browser*)"
fi
echo "agent browser studio e2e: passed"
