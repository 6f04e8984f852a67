#!/usr/bin/env bash
# Long lists and replaced pictures in the real studio under Xvfb: the code pane with no tab shows the
# interface's empty-editor document; a document whose FilterData reads
# 50,000 items counts them all, and its ListView.builder of 50,000 rows scrolls to its last row in
# the running app; in edit mode, a project picture replaced on disk shows its new pixels on the
# design board's artboard at once.
#   preview_long_lists_and_pictures_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" preview-long-lists
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# A square PNG of one colour, made without outside tools.
solid_png() {
  python3 - "$1" "$2" <<'PY'
import struct, sys, zlib
path, rgb = sys.argv[1], bytes.fromhex(sys.argv[2])
size = 64
rows = b"".join(b"\x00" + rgb * size for _ in range(size))
def chunk(kind, data):
    return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 2, 0, 0, 0))
png += chunk(b"IDAT", zlib.compress(rows)) + chunk(b"IEND", b"")
open(path + ".part", "wb").write(png)
PY
  mv "$1.part" "$1"
}

e2e_copy_example
jq '. + {configurations: [{name: "phone", target: "android", kind: "app"}]}' "$e2e_project/project.json" \
  > "$e2e_work/project.json"
mv "$e2e_work/project.json" "$e2e_project/project.json"
mkdir -p "$e2e_project/data/images"
solid_png "$e2e_project/data/images/swatch.png" ff0000
cat > "$e2e_document" <<'DOC'
Column @n: -1
  FilterData from: {range(50000)} where: (x){ x >= 0 } count: $n
  Text key: count {"count " + n}
  Image key: swatch src: "data/images/swatch.png" width: 120 height: 120 fit: fill
  Expanded
    ListView.builder key: long itemCount: 50000 itemExtent: 20
      @Row id: itemBuilder
        Text {"row " + index}
DOC

action() {
  e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"
}

e2e_start_studio
# With no tab open, the code pane shows the interface's own empty-editor document.
empty_editor_drawn() { e2e_state | jq -e '.surfaces["chrome/components/editor_empty.tovik"] == "markup"' > /dev/null; }
e2e_wait_until 60 "the empty editor's interface document" empty_editor_drawn
action preview:source:phone
e2e_wait_until 60 "the app to count every item of the long list" e2e_preview_shows "count 50000"
e2e_wait_until 60 "the long list's first row" e2e_preview_shows "row 0"

# Scrolls of 20,000 pixels (1,000 rows each, what one wheel message carries) down the million pixels of
# the list reach its last row.
at=$(e2e_hook preview.state | jq -r '(.nodes[] | select(.text == "row 0")) as $r
  | "\(.guest.x + $r.x + 20 | round) \(.guest.y + $r.y + 5 | round)"')
scroll_to_end() {
  e2e_ask "/scroll?x=${at% *}&y=${at#* }&dy=20000" > /dev/null || return 1
  e2e_preview_shows "row 49999"
}
e2e_wait_until 120 "the long list to show its last row" scroll_to_end

# How many pixels of the preview pane, in the studio window's own picture, have exactly this
# colour: the artboard draws the picture scaled, wherever the board placed it.
pane_pixels_of() {
  local left
  left=$(e2e_state | jq -r '.panes.preview.x | floor')
  e2e_screenshot "$e2e_work/window.png"
  python3 - "$e2e_work/window.png" "$left" "$1" <<'PY'
import struct, sys, zlib
path, left, want = sys.argv[1], int(sys.argv[2]), bytes.fromhex(sys.argv[3])
data = open(path, "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, name = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if name == b"IHDR": width, height, depth, kind = struct.unpack(">IIBB", body[:10])
    if name == b"IDAT": idat += body
    pos += 12 + length
channels = {2: 3, 6: 4}[kind]
raw, stride, prev, count = zlib.decompress(idat), width * channels, bytearray(width * channels), 0
for r in range(height):
    f, line = raw[r * (stride + 1)], bytearray(raw[r * (stride + 1) + 1:(r + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = prev[i]
        c = prev[i - channels] if i >= channels else 0
        if f == 1: line[i] = (line[i] + a) & 255
        elif f == 2: line[i] = (line[i] + b) & 255
        elif f == 3: line[i] = (line[i] + (a + b) // 2) & 255
        elif f == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    for x in range(left, width):
        if line[x * channels:x * channels + 3] == want: count += 1
    prev = line
print(count)
PY
}
# The picture in this colour fills a square of the artboard, and none of it is left in the other.
swatch_is() { [ "$(pane_pixels_of "$1")" -gt 100 ] && [ "$(pane_pixels_of "$2")" -eq 0 ]; }

action preview:mode:edit
e2e_wait_preview 30 '.editMode == true' "edit mode"
e2e_wait_until 60 "the artboard to show the red picture" swatch_is ff0000 0000ff
solid_png "$e2e_project/data/images/swatch.png" 0000ff
e2e_wait_until 30 "the artboard to show the replaced, blue picture" swatch_is 0000ff ff0000
e2e_stop_studio TERM
echo "preview long lists and pictures e2e: passed"
