#!/bin/bash
# Counts the quoted includes between editor/'s folders (its tests left out) and the pairs of folders
# that include each other. With --layers the folders are the layers of editor/CMakeLists.txt's
# folder_order (a nested one counts apart from its parent); without, editor/'s first-level folders.
# Usage: scripts/editor_folder_pairs.sh [--layers] [source root]
set -euo pipefail
layers=""
if [ "${1:-}" = "--layers" ]; then layers=1; shift; fi
cd "${1:-.}"
order=""
if [ -n "$layers" ]; then
  order=$(tr '\n' ' ' < editor/CMakeLists.txt | sed -nE 's/.*set\(folder_order([^)]*)\).*/\1/p')
fi
find editor -type f \( -name '*.h' -o -name '*.cpp' -o -name '*.inc' \) -not -path 'editor/tests/*' -print0 |
  xargs -0 grep -HE '^\s*#\s*include\s*"editor/' |
  sed -E 's#^editor/([^:]*):.*"editor/([^"]*)".*#\1 \2#' |
  awk -v order="$order" '
    function folder(path,   n, i, best) {
      if (order == "") { sub(/\/.*/, "", path); return path }
      best = ""
      for (i = 1; i <= n_layers; i++)
        if (index(path, layer[i] "/") == 1 && length(layer[i]) > length(best)) best = layer[i]
      return best == "" ? "(editor)" : best
    }
    BEGIN { n_layers = split(order, layer, " ") }
    { from = folder($1); to = folder($2); if (from != to) count[from " -> " to]++ }
    END {
      for (pair in count) print count[pair], pair | "sort -k1,1nr -k2"
      close("sort -k1,1nr -k2")
      for (pair in count) {
        split(pair, p, " -> "); back = p[2] " -> " p[1]
        if ((back in count) && p[1] < p[2]) { mutual++; list = list "\n  " p[1] " <-> " p[2] " " count[pair] "/" count[back] }
      }
      print "mutual pairs: " mutual + 0 list
    }'
