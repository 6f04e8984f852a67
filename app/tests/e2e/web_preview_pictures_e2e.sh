#!/usr/bin/env bash
# The website preview's picture and warnings in the real studio under Xvfb: the agent tool's
# screenshot of the preview (no whole page asked for) is a picture of the page, and a page
# with two elements the web renderer cannot build shows a headline and both warnings' lines.
#   web_preview_pictures_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" web-preview-pictures-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
# The page the preview shows, with two elements the web renderer has no builder for.
printf '%s\n' 'Column' '  Text $strings.title' '  Gizmo' '  Sprocket' > "$e2e_project/tovik/main.tovik"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"

# Chromium as root needs --no-sandbox.
mkdir -p "$e2e_work/bin"
cat > "$e2e_work/bin/chromium-for-tests" <<'SCRIPT'
#!/bin/sh
exec /usr/bin/chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync "$@"
SCRIPT
chmod +x "$e2e_work/bin/chromium-for-tests"
export CHROME_EXECUTABLE="$e2e_work/bin/chromium-for-tests"

e2e_start_studio
e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode preview:source:web)" > /dev/null ||
  e2e_fail "the website source was refused"
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
port=$(e2e_hook preview.state | jq -r '.web.port')
e2e_wait_until 30 "the web view on screen" e2e_has_keyed "web-epoch-$port"
e2e_wait_preview 60 '.web.clients >= 1' "the web view's page to join the bridge"

# The agent's picture of the preview, without "fullPage": the web view's page.
shot="$e2e_work/preview.png"
take_shot() {
  rm -f "$shot"
  MCP_IMAGE_OUT="$shot" python3 "$(dirname "$0")/mcp_call.py" "$HOME/.tovik_mcp/instances.json" "$e2e_studio_pid" \
    tovik_screenshot_preview '{}' > /dev/null 2>&1 && [ -s "$shot" ]
}
e2e_wait_until 30 "a picture from tovik_screenshot_preview" take_shot
"$e2e_source/editor/e2e/run.sh"
node "$e2e_source/editor/e2e/picture_of_a_page.mjs" "$shot" || e2e_fail "the preview's picture is not of the page"

# Both warnings of the page, each on its own line under the headline.
e2e_wait_preview 60 '[.web.warnings[]? | select(.code == "web_unsupported_element")] | length == 2' \
  "the page's two warnings in the preview"
for message in "unsupported widget: Gizmo" "unsupported widget: Sprocket"; do
  e2e_wait_until 15 "the line \"$message\" above the page" e2e_found "text=$message"
done
headline_shown() {
  e2e_found "text=Web renderer skipped 2 elements — the page may be empty" > /dev/null ||
    e2e_found "text=Web-рендерер пропустил 2 элемента — страница может быть пустой" > /dev/null
}
e2e_wait_until 15 "the warnings' headline above the page" headline_shown
e2e_stop_studio TERM
echo "web preview pictures e2e: passed"
