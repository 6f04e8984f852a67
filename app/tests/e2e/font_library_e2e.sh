#!/usr/bin/env bash
# The kit editor's font and icon font libraries in the real studio under its own Xvfb, with a
# fresh HOME and a loopback artifact store on the stable channel that offers DejaVu Sans (with its
# licence) and Material Icons:
# - the kit editor's document lists both libraries; "Use" on the font copies it with its licence
#   into the kit's assets/fonts, "Use" on the icon font copies it into assets/icons and offers its
#   glyph names to search, "Import font" takes a font file from the desktop's file chooser into
#   the library and the kit, and "Save" writes the kit's default font and icon font into brandkit.json;
# - on the next start a project holding a copy of the font's older release shows the advisory that
#   it is outdated, and the design tab applies the kit to it, whose data/fonts and data/icons then
#   hold the kit's font and icon font.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" font-library-e2e
server_pid= portal_pid=
trap 'e2e_stop_pid "$portal_pid"; e2e_stop_pid "$server_pid"; e2e_cleanup' EXIT
e2e_start_xvfb 1280x800
e2e_start_dbus

dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
material=/usr/share/fonts/truetype/material-design-icons-iconfont/MaterialIcons-Regular.ttf
# Stands for the store's previous release of DejaVu Sans.
older=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf
for font in "$dejavu" "$material" "$older"; do [ -f "$font" ] || e2e_fail "missing $font"; done

# The store stand-in: one manifest with the two artifacts (and an older release of the font), their
# files and one licence.
node -e 'const [dejavu, material, d1, d2, d0] = process.argv.slice(1); process.stdout.write(JSON.stringify({routes: {
  "/manifests/stable/index.json": [{body: JSON.stringify({schema: 2, artifacts: [
    {category: "font", id: "dejavu-sans", version: "2.36", sha256: d0, family: "DejaVu Sans",
     sources: [{url: "{{origin}}/files/old/DejaVuSans.ttf"}]},
    {category: "font", id: "dejavu-sans", version: "2.37", sha256: d1, family: "DejaVu Sans", sub: "sans",
     subsets: ["latin", "cyrillic"], license: "{{origin}}/licences/dejavu.txt",
     sources: [{url: "{{origin}}/files/DejaVuSans.ttf"}]},
    {category: "iconfont", id: "material", version: "4", sha256: d2, family: "Material Icons", styled: false,
     sources: [{url: "{{origin}}/files/MaterialIcons-Regular.ttf"}]}]})}],
  "/files/DejaVuSans.ttf": [{bodyFile: dejavu}],
  "/files/MaterialIcons-Regular.ttf": [{bodyFile: material}],
  "/licences/dejavu.txt": [{body: "Bitstream Vera Fonts Copyright"}]}}))' \
  "$dejavu" "$material" "$(sha256sum "$dejavu" | cut -d' ' -f1)" "$(sha256sum "$material" | cut -d' ' -f1)" \
  "$(sha256sum "$older" | cut -d' ' -f1)" > "$e2e_work/store.json"
mkfifo "$e2e_work/server.in"
exec 3<> "$e2e_work/server.in"
node "$e2e_source/base/tests/data/scripted_http_server.js" "$e2e_work/store.json" "$e2e_work/requests.jsonl" \
  > "$e2e_work/server.out" < "$e2e_work/server.in" &
server_pid=$!
e2e_wait_until 20 "the store stand-in to listen" grep -q listening "$e2e_work/server.out"
export TOVIK_STORE_MANIFESTS_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening \([0-9]*\).*/\1/p' "$e2e_work/server.out")/manifests"

# Without a user-dirs file the desktop's documents folder is HOME itself.
projects="$HOME/TovikProjects"
uid=bk_f0a7c0de
kit="$projects/brand-kits/$uid"
mkdir -p "$kit"
cat > "$kit/project.json" <<'JSON'
{"schemaVersion": 1, "version": "1.0.0", "entry": "brandkit.json", "configurations": [{"name": "brandkit", "target": "brandkit", "kind": "brandkit"}]}
JSON
cat > "$kit/brandkit.json" <<JSON
{"schemaVersion": 1, "uid": "$uid", "name": "Type Kit",
 "colors": [{"token": "primary", "light": "#FF12AB34", "dark": "#FF12AB34"}]}
JSON
own_font="$e2e_work/My_Brand-Sans.ttf"
cp /usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf "$own_font"

state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
kit_holds() { jq -e "$1" "$kit/brandkit.json" > /dev/null; }

e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.route == "/home"' "the window to open on /home"

e2e_wait_until 15 "the sidebar's brand kits" e2e_has_keyed navBrandKits
e2e_click_keyed navBrandKits
e2e_wait_until 15 "the kit's card" e2e_has_keyed "brandKitCard-$uid"
e2e_click_keyed "brandKitCard-$uid"
wait_holds 15 ".route == \"/brand-kit/$uid\" and .surfaces[\"chrome/brand_kit_edit.tovik\"] == \"markup\"" \
  "the card to open the kit editor's document"

e2e_wait_until 30 "the font library's row" e2e_has_keyed brandKitFont-dejavu-sans
e2e_scroll_to brandKitFont-dejavu-sans
e2e_click_keyed brandKitFont-dejavu-sans
e2e_wait_until 30 "the font in the kit's assets/fonts" cmp -s "$dejavu" "$kit/assets/fonts/DejaVuSans.ttf"
e2e_wait_until 10 "the font's licence beside it" \
  e2e_file_holds "$kit/assets/fonts/dejavu-sans-LICENSE.txt" '^Bitstream Vera Fonts Copyright$'

e2e_wait_until 30 "the icon font library's row" e2e_has_keyed brandKitIcon-material
e2e_scroll_to brandKitIcon-material
e2e_click_keyed brandKitIcon-material
e2e_wait_until 30 "the icon font in the kit's assets/icons" cmp -s "$material" "$kit/assets/icons/MaterialIcons.ttf"
e2e_wait_until 10 "the draft to list the kit's icon font" e2e_has_keyed brandKitIconSet-material
# The kit's icon font offers its glyph names, searched.
e2e_scroll_to brandKitGlyphSearch
e2e_click_keyed brandKitGlyphSearch
e2e_wait_until 10 "the glyph search to take text" e2e_ask "/type?text=home_w"
e2e_wait_until 30 "the icon font's glyph home_work" e2e_has_keyed brandKitGlyph-home_work
e2e_has_keyed brandKitGlyph-add && e2e_fail "the glyph search let through a name without home_w"

# "Import font" asks the desktop's file chooser, which answers with the person's own file.
"$e2e_build/editor/fake_file_chooser_portal" "file://$own_font" "$e2e_work/portal.log" &
portal_pid=$!
portal_owned() {
  gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
    --method org.freedesktop.DBus.NameHasOwner org.freedesktop.portal.Desktop | grep -q true
}
e2e_wait_until 10 "the fake portal to own its name" portal_owned
e2e_scroll_to brandKitImportFont
e2e_click_keyed brandKitImportFont
e2e_wait_until 30 "the imported font in the library" cmp -s "$own_font" "$HOME/.tovik/store/font/_local/my-brand-sans/font.ttf"
# The index is written after the font file: it is waited for, not read at once.
local_index_has_import() {
  jq -e '."my-brand-sans" == {"family": "My Brand Sans", "sub": "sans", "ext": "ttf"}' \
    "$HOME/.tovik/store/font/_local/index.json" > /dev/null 2>&1
}
e2e_wait_until 30 "the local index to hold the import" local_index_has_import
e2e_wait_until 30 "the imported font in the kit" cmp -s "$own_font" "$kit/assets/fonts/MyBrandSans.ttf"
grep -q '^OpenFile title=Fonts ' "$e2e_work/portal.log" || e2e_fail "the chooser was not asked for fonts: $(cat "$e2e_work/portal.log")"

e2e_scroll_to brandKitSave
e2e_click_keyed brandKitSave
e2e_wait_until 20 "the kit's fonts and icon font in brandkit.json" kit_holds \
  '.typography.fontFamily == "My Brand Sans" and .typography.fontAssets["My Brand Sans"] == "assets/fonts/MyBrandSans.ttf"
   and (.icons[0] | .slug == "material" and .path == "assets/icons/MaterialIcons.ttf")'
e2e_stop_studio INT

# The next start applies the kit to a project on the design tab; the vendored font reaches it.
e2e_copy_example
mv "$e2e_project" "$projects/welcome"
e2e_project="$projects/welcome" e2e_document="$projects/welcome/tovik/main.tovik"
# A copy of the font's older release in the project is reported by the project's sweep.
mkdir -p "$e2e_project/data/fonts"
cp "$older" "$e2e_project/data/fonts/DejaVuOld.ttf"
e2e_start_studio
wait_holds 60 '.problems | any(.code == "vendored_artifact_outdated" and .file == "data/fonts/DejaVuOld.ttf"
  and (.message | contains("version 2.36; the catalogue now publishes 2.37")))' "the outdated copy's advisory"
e2e_key e control
e2e_wait_state 15 '"mode":"design"' "Control+E to switch to designer mode"
click_found() {
  local at
  e2e_wait_until 30 "\"$1\" to show" e2e_found "text=$1"
  at=$(e2e_found "text=$1")
  e2e_tap ${at% *} ${at#* }
}
click_found "Design system"
e2e_wait_state 15 '"rightTab":"designSystem"' "the design system tab to open"
click_found "Choose Brand Kit"
click_found "Type Kit"
e2e_wait_until 30 "the kit's font in the project's data/fonts" cmp -s "$own_font" "$e2e_project/data/fonts/MyBrandSans.ttf"
e2e_wait_until 10 "the kit's icon font in the project's data/icons" test -f "$e2e_project/data/icons/MaterialIcons.ttf"
e2e_stop_studio INT
echo "The kit editor copied a store font, a store icon font and an imported font into its kit and saved it; a project showed its outdated font copy and took the kit's font and icon font."
