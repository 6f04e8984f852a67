#!/usr/bin/env bash
# The real studio, headless, reads its own interface through the signed content runtime, with the
# seed, keys and configuration its build tree installed beside it:
# - a plain start is healthy and keeps no stored revision;
# - stored r2 (current) and r1 (previous) after a start that never drew: r1 is drawn, r2 rejected;
# - a stored revision signed under an unknown root is dropped and the seed drawn;
# - a SAFE_MODE file is taken, both stored revisions rejected and the seed drawn.
#   signed_runtime_e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
source_dir=$(cd "$(dirname "$0")/../../.." && pwd)
studio="$build/app/tovik_studio"
signer="$build/tools/content_signer/tovik_content_signer"
keys="$build/content_keys"
node_dir="$source_dir/platform/tests/node"
peer="$node_dir/content_peer.mjs"
"$source_dir/scripts/npm-ci-once.sh" "$node_dir"
work=$(mktemp -d)
trap '[ -n "${KEEP_E2E:-}" ] || rm -rf "$work"' EXIT
unset TOVIK_BUILD_PRIVATE_KEY_FILE TOVIK_SAFE_MODE

fail() {
  echo "FAILED: $*" >&2
  exit 1
}
# run NAME: a headless start with its own data folder, three frames (black, the loading view, the
# interface).
run() {
  local name=$1
  XDG_DATA_HOME="$work/$name" HOME="$work/$name/home" "$studio" --headless="$work/$name-frames" --frames=3 \
    >"$work/$name.log" 2>&1 || { cat "$work/$name.log"; fail "the studio did not run ($name)"; }
}
store() { echo "$work/$1/tovik/apps/tovik-studio"; }
centre() { node "$peer" pixel "$work/$1-frames/frame-03.png"; }
# revision NAME ID NUMBER COLOUR [KEYS]: a stored revision whose entry fills the window.
revision() {
  local src="$work/src-$1-$2"
  mkdir -p "$src/tovik"
  printf '{"schemaVersion": 1, "title": "r", "version": "0.1.0", "entry": "tovik/main.tovik", "locales": {"default": "en"}}\n' \
    >"$src/project.json"
  printf 'ColoredBox color: "#FF%s"\n' "$4" >"$src/tovik/main.tovik"
  "$signer" --source "$src" --out "$(store "$1")/revisions/$2" --project tovik-studio --revision "$3" \
    --revision-id "$2" --keys "${5:-$keys}"
}
write_state() {
  mkdir -p "$(store "$1")"
  printf '%s\n' "$2" >"$(store "$1")/state.json"
}
r1='{"revisionId": "r1", "revision": 1, "slices": ["full"]}'
r2='{"revisionId": "r2", "revision": 2, "slices": ["full"]}'

# A plain start: healthy, nothing stored.
run plain
grep -q '"startsWithoutSuccess": *0' "$(store plain)/state.json" || fail "no healthy start: $(cat "$(store plain)/state.json")"
grep -q '"current"' "$(store plain)/state.json" && fail "a plain start holds a current revision"
seed=$(centre plain)

# Rollback after a start that never drew its first frame.
revision rollback r1 1 22aa44
revision rollback r2 2 aa2244
write_state rollback "{\"current\": $r2, \"previous\": $r1, \"rejected\": [], \"startsWithoutSuccess\": 1}"
run rollback
[ "$(centre rollback)" = 22aa44 ] || fail "r1 was not drawn after the rollback: $(centre rollback)"
state=$(cat "$(store rollback)/state.json")
echo "$state" | grep -Eq '"current": *\{"revisionId": *"r1"' || fail "r1 is not current: $state"
echo "$state" | grep -Eq '"rejected": *\["r2"\]' || fail "r2 is not rejected: $state"

# A revision under a root this build does not trust.
mkdir -p "$work/stranger-keys"
chmod 700 "$work/stranger-keys"
revision foreign r1 1 4422aa "$work/stranger-keys"
write_state foreign "{\"current\": $r1, \"rejected\": [], \"startsWithoutSuccess\": 0}"
run foreign
[ "$(centre foreign)" = "$seed" ] || fail "the seed was not drawn over a foreign revision: $(centre foreign)"
grep -q '"current"' "$(store foreign)/state.json" && fail "the foreign revision stayed current"
[ -d "$(store foreign)/revisions/r1" ] && fail "the foreign revision was not discarded"

# Safe mode by a file in the application-support folder.
revision safe r1 1 22aa44
revision safe r2 2 aa2244
write_state safe "{\"current\": $r2, \"previous\": $r1, \"rejected\": [], \"startsWithoutSuccess\": 0}"
touch "$work/safe/tovik/SAFE_MODE"
run safe
[ -e "$work/safe/tovik/SAFE_MODE" ] && fail "the SAFE_MODE file was not taken"
[ "$(centre safe)" = "$seed" ] || fail "the seed was not drawn in safe mode: $(centre safe)"
state=$(cat "$(store safe)/state.json")
echo "$state" | grep -q '"r1"' && echo "$state" | grep -q '"r2"' || fail "safe mode did not reject both: $state"
echo "$state" | grep -q '"current"' && fail "safe mode kept a current revision: $state"
echo "1 passed, 0 failed"
