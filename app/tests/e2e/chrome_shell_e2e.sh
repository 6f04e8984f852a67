#!/usr/bin/env bash
# The studio's top bar, mode bar and preview toolbar are interface documents over their native
# views: the real studio under its own Xvfb reports them as markup, a tap on the mode document
# switches the mode, the toolbar document's device menu sizes the preview, the layers page is
# a document in edit mode and so is the properties page (the inspector), the header's channel
# button switches the update channel, the history button opens the version history document,
# and a broken working copy of the header and the toolbar
# (TOVIK_SHELL_DIR) shows the native top bar and toolbar with their reasons printed, while the
# mode document still shows and a layers page of that copy places the status bar and the
# outline of the open document.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" chrome-e2e
e2e_start_xvfb 1280x800
e2e_copy_example

header='"chrome/studio_header\.tovik":"markup"'
mode_bar='"chrome/studio_mode\.tovik":"markup"'
toolbar='"chrome/preview_toolbar\.tovik":"markup"'
no_history_window() { ! e2e_state_matches 'project_revisions'; }
# tap_found QUERY: a real click in the middle of the control "key=..." or "text=..." finds.
tap_found() {
  local at
  e2e_wait_until 30 "no $1 on screen" e2e_found "$1"
  at=$(e2e_found "$1")
  e2e_click ${at% *} ${at#* }
}

e2e_start_studio
e2e_wait_state 30 "$header" "the header document to show"
e2e_wait_state 30 "$mode_bar" "the mode document to show"
e2e_wait_state 30 "$toolbar" "the preview toolbar document to show"
tap_found "key=previewToolbarDevice"
tap_found "text=iPhone SE (375×667)"
e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"previewPreset": *"iPhone SE"' \
  "the device menu of the toolbar document to size the preview"
e2e_wait_until 15 "the mode document's designer button" e2e_has_keyed modeDesigner
e2e_click_keyed modeDesigner
e2e_wait_state 15 '"mode":"design"' "a tap on the mode document to switch to designer mode"
e2e_wait_file 10 "$e2e_project/.tovik/state.json" '"editorMode": *"design"' "the mode to be stored"

# The header's update control: its channel button asks, then stores the nightly channel, which
# the header then shows, and takes the studio back to stable.
channel_file="$HOME/.tovik/update-channel"
e2e_wait_until 15 "the header's channel button" e2e_found "text=Channel: stable"
# The channel asks first; its "Switch" stores the choice.
e2e_click_keyed topbar-channel
e2e_wait_until 10 "the channel's question" e2e_has_keyed topbar-channel-nightly
e2e_click_keyed topbar-channel-nightly
e2e_wait_file 10 "$channel_file" '^nightly$' "the channel button to store the nightly channel"
e2e_wait_until 15 "the header to show the nightly channel" e2e_found "text=Channel: nightly"
e2e_hook app.update | grep -q '"channel":"nightly".*"channelRevision":1' ||
  e2e_fail "the update cycle did not take the channel: $(e2e_hook app.update)"
e2e_click_keyed topbar-channel
e2e_wait_until 10 "the channel's question" e2e_has_keyed topbar-channel-stable
e2e_click_keyed topbar-channel-stable
e2e_wait_until 10 "the stable choice to remove the channel file" test ! -e "$channel_file"
e2e_wait_until 15 "the header to show the stable channel" e2e_found "text=Channel: stable"

# In edit mode the layers page is a document too.
tap_found "key=preview-mode-edit"
e2e_wait_state 15 '"previewMode":"edit"' "Edit to put the preview in edit mode"
tap_found "text=Layers"
e2e_wait_state 15 '"rightTab":"layers"' "the Layers tab to show"
e2e_wait_state 15 '"chrome/layers\.tovik":"markup"' "the layers document to show in edit mode"
# The properties page is the inspector document too; with nothing chosen it says so.
tap_found "text=Properties"
e2e_wait_state 15 '"rightTab":"properties"' "the Properties tab to show"
e2e_wait_state 15 '"chrome/inspector\.tovik":"markup"' "the inspector document to show in edit mode"
e2e_wait_until 15 "the inspector's empty sheet" e2e_has_keyed inspectorElement
tap_found "key=preview-mode-live"
e2e_wait_state 15 '"previewMode":"live"' "Live to bring the running app back"
e2e_click_keyed modeDeveloper
e2e_wait_state 15 '"mode":"dev"' "a tap on the mode document to switch back to developer mode"

# The header's history button opens the version history window, itself a document; this
# project is not linked to the cloud, which the window says.
e2e_click_keyed topbar-history
e2e_wait_state 15 '"chrome/project_revisions\.tovik":"markup"' "the history button to open the version history document"
e2e_wait_until 15 "the window to say the project is not linked" e2e_found "text=This project is not linked to the cloud yet"
e2e_click_keyed historyClose
e2e_wait_until 15 "the close button to close the window" no_history_window
e2e_stop_studio INT

# A working copy of the interface project whose header imports a document that is not there.
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
printf 'import nowhere\nText "broken"\n' > "$shell/tovik/chrome/studio_header.tovik"
printf '@Unused\n  Text "only a macro"\n' > "$shell/tovik/chrome/preview_toolbar.tovik"
# The copy's layers page places the studio's status bar and the open document's outline.
cat > "$shell/tovik/chrome/layers.tovik" <<'TOVIK'
Column key: layersPage crossAxisAlignment: stretch
  StatusBar line: 2 column: 6 fileName: "main.tovik" isDirty: true
  Expanded
    FileOutline
TOVIK
export TOVIK_SHELL_DIR="$shell"
# The entry document is open, so the outline has a document to show.
jq '.openTabs = ["tovik/main.tovik"] | .activeTabIndex = 0' "$e2e_project/.tovik/state.json" > "$e2e_work/state.json"
mv "$e2e_work/state.json" "$e2e_project/.tovik/state.json"
e2e_start_studio
e2e_wait_state 30 '"chrome/studio_header\.tovik":"fallback"' "the broken header to fall back to the native top bar"
e2e_wait_state 30 "$mode_bar" "the mode document to show beside the native top bar"
e2e_wait_until 10 "the header's failure line" e2e_file_holds "$e2e_log" \
  '\[chrome\] chrome/studio_header\.tovik: не найден импорт `chrome/nowhere` — показан нативный экран'
e2e_wait_state 30 '"chrome/preview_toolbar\.tovik":"fallback"' "the macro-only toolbar to fall back to the native toolbar"
e2e_wait_until 10 "the toolbar's failure line" e2e_file_holds "$e2e_log" \
  '\[chrome\] chrome/preview_toolbar\.tovik: в корне нечего рисовать — только макросы и импорты — показан нативный экран'
e2e_click_keyed modeDesigner
e2e_wait_state 15 '"mode":"design"' "a tap on the mode document to switch to designer mode"
# The native toolbar's Live and Edit still work.
tap_found "key=preview-mode-edit"
e2e_wait_state 15 '"previewMode":"edit"' "the native toolbar's Edit to put the preview in edit mode"
tap_found "text=Layers"
e2e_wait_state 15 '"chrome/layers\.tovik":"markup"' "the copy's layers page to show"
e2e_wait_until 15 "the status bar of the copy's page" e2e_found "text=● main.tovik"
e2e_wait_until 15 "the caret of the copy's status bar" e2e_found "text=Ln 3, Col 7"
e2e_wait_until 30 "the outline of the open document" e2e_found "text=STRUCTURE"
e2e_stop_studio INT
echo "The studio's chrome documents passed: header, mode bar, preview toolbar and layers as markup, mode and size taps, the history window, native fallbacks, the status bar and outline elements."
