#!/usr/bin/env bash
# The real program reads an interface sealed and signed by an independent signer (node): a copy
# of the program folder whose interface project is that fixture, run headless for three frames: black
# by design, the loading view, then the interface.
# The fixture fills the window with one colour; with one blob byte changed it must not show.
#   sealed_interface_e2e.sh BUILD_DIR
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap '[ -n "${KEEP_E2E:-}" ] || rm -rf "$work"' EXIT
peer="$here/node/content_peer.mjs"
"$here/../../scripts/npm-ci-once.sh" "$here/node"

colour=12ab34
mkdir -p "$work/app" "$work/plain/tovik"
cp "$build/app/tovik_studio" "$work/app/"
cp "$build/app/AssetManifest.json" "$work/app/"
interface=assets/sealed/editor_ui
cat > "$work/plain/project.json" <<'JSON'
{"schemaVersion": 1, "title": "Sealed fixture", "version": "0.1.0", "entry": "tovik/main.tovik",
 "designWidth": 1280, "locales": {"default": "en"}}
JSON
cat > "$work/plain/tovik/main.tovik" <<TOVIK
ColoredBox color: "#FF$colour"
TOVIK

build_public=$(node "$peer" keypair "$work/build.key")
node -e '
  const fs = require("fs");
  const [plain, out, key] = process.argv.slice(1);
  const file = (path, codec) => ({path, codec, encrypted: true, content: fs.readFileSync(plain + "/" + path).toString("base64")});
  fs.writeFileSync(out, JSON.stringify({out: process.argv[4], projectId: "fixture", revisionId: "node-1", revision: 1,
    buildPublicKey: key, files: [file("project.json", "deflate"), file("tovik/main.tovik", "deflate")]}));
' "$work/plain" "$work/request.json" "$build_public" "$work/app/$interface"
trust=$(node "$peer" sign "$work/request.json")
node -e '
  const fs = require("fs");
  const [trustText, key, out] = process.argv.slice(1);
  const trust = JSON.parse(trustText);
  fs.writeFileSync(out, JSON.stringify({projectId: "fixture", trustedRoots: {[trust.rootId]: trust.rootPublicKey},
    buildCertificate: {buildId: "build-1", buildPublicKey: key, issuerKeyId: trust.rootId, signature: "00"},
    buildCertificateChain: [], contentBaseUrl: "https://127.0.0.1:9", update: {}}));
' "$trust" "$build_public" "$work/app/$interface/runtime_content.json"

run() {
  local frames=$1 data=$2
  XDG_DATA_HOME="$data" HOME="$data" TOVIK_BUILD_PRIVATE_KEY_FILE="$work/build.key" \
    "$work/app/tovik_studio" --headless="$frames" --frames=3 >"$frames.log" 2>&1 || {
      cat "$frames.log"
      return 1
    }
}

run "$work/frames" "$work/data"
centre=$(node "$peer" pixel "$work/frames/frame-03.png")
if [ "$centre" != "$colour" ]; then
  echo "the sealed fixture was not drawn: centre pixel $centre, expected $colour"
  cat "$work/frames.log"
  exit 1
fi
state=$(find "$work/data" -path "*apps/fixture/state.json" | head -1)
if [ -z "$state" ] || ! grep -q '"startsWithoutSuccess": *0' "$state"; then
  echo "no clean start recorded in apps/fixture/state.json"
  [ -n "$state" ] && cat "$state"
  exit 1
fi

# One byte of the entry document's blob changed: the revision no longer opens.
blob="$work/app/$interface/tovik/main.tovik"
first=$(od -An -tx1 -N1 "$blob" | tr -d ' ')
printf "\\x$(printf '%02x' $(( 0x$first ^ 1 )))" | dd of="$blob" bs=1 count=1 conv=notrunc status=none
run "$work/tampered" "$work/data-tampered"
centre=$(node "$peer" pixel "$work/tampered/frame-03.png")
if [ "$centre" = "$colour" ]; then
  echo "a tampered blob was drawn"
  exit 1
fi
echo "1 passed, 0 failed"
