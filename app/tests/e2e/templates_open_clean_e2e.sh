#!/usr/bin/env bash
# Every shipped project template opens clean in the real studio under Xvfb at 1280x800 with a
# fresh HOME: in designer mode with its entry document open, the problems list holds no error
# and no warning (a contrast warning among them), and each text of the running app stands out
# from what is behind it in the preview's picture, in the app's dark and light brightness, at
# the responsive size and in a phone's device frame, where every text is whole inside the frame.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" templates-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
here=$(cd "$(dirname "$0")" && pwd)

# A warning or an error in the problems list, printed.
has_warning() {
  e2e_state | jq -er 'first(.problems[]? | select(.severity == "error" or .severity == "warning")
                            | "\(.file):\(.line) \(.message)")'
}
# expect_clean WHERE: no warning turns up while the studio analyses and checks the frame, and
# every text node of the guest has at least 3:1 between its darkest and lightest pixel.
expect_clean() {
  local where=$1 picture="$e2e_work/preview.png" nodes scale ratio
  if e2e_poll 8 has_warning; then e2e_fail "$template ($where): $(has_warning)"; fi
  e2e_screenshot "$picture" /preview
  nodes=$(e2e_hook preview.state)
  scale=$(jq -n --argjson w "$(python3 -c 'import struct,sys; print(struct.unpack(">I", open(sys.argv[1],"rb").read()[16:20])[0])' "$picture")" \
    --argjson root "$(jq '.root.w' <<< "$nodes")" '$w / $root')
  while read -r x y w h text; do
    ratio=$(python3 "$here/png_region_contrast.py" "$picture" \
      $(jq -rn --argjson s "$scale" --argjson x "$x" --argjson y "$y" --argjson w "$w" --argjson h "$h" \
        '[$x, $y, $w, $h] | map(. * $s | floor) | join(" ")'))
    jq -en --argjson r "$ratio" '$r >= 3' > /dev/null ||
      e2e_fail "$template ($where): the text \"$text\" stands out only $ratio:1 in the preview"
  done < <(jq -r '.nodes[] | select(.text != null and .text != "" and .w > 0) | "\(.x) \(.y) \(.w) \(.h) \(.text)"' <<< "$nodes")
}

templates="$e2e_source/assets/sealed/editor_ui/project_templates"
for folder in "$templates"/*/; do
  template=$(basename "$folder")
  e2e_project="$e2e_work/$template"
  cp -R "$folder" "$e2e_project"
  rm -f "$e2e_project/template.json"
  mkdir -p "$e2e_project/.tovik"
  entry=$(jq -r '.entry // "tovik/main.tovik"' "$e2e_project/project.json")
  jq -n --arg tab "$e2e_project/$entry" '{editorMode: "design", openTabs: [$tab], activeTabIndex: 0}' \
    > "$e2e_project/.tovik/state.json"
  e2e_start_studio
  e2e_wait_preview 60 'any(.nodes[]?; (.text // "") != "")' "$template's first page in the preview"
  expect_clean "responsive, dark"

  e2e_click_keyed previewToolbarBrightness
  e2e_click_keyed previewToolbarDevice
  e2e_wait_until 15 "the device menu" e2e_found "text=iPhone 15 Pro (393×852)"
  at=$(e2e_found "text=iPhone 15 Pro (393×852)")
  e2e_click ${at% *} ${at#* }
  e2e_wait_preview 30 '.root.w == 393 and (.covered | not) and any(.nodes[]?; (.text // "") != "")' \
    "$template in the phone's frame"
  expect_clean "iPhone 15 Pro, light"
  # Every text is whole inside the phone's width: none runs off its edge.
  cut_off=$(e2e_hook preview.state | jq -r '.root.w as $w
    | first(.nodes[] | select((.text // "") != "" and .w > 0 and .x + .w > $w + 1) | "\(.text) ends at \(.x + .w)")')
  [ -z "$cut_off" ] || e2e_fail "$template (iPhone 15 Pro): the text \"${cut_off% ends at *}\" runs off the 393px frame (it ends at ${cut_off##* })"
  e2e_stop_studio INT
  echo "$template opens clean"
done
