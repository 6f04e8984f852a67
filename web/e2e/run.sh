#!/usr/bin/env bash
# The steps of the browser checks, one per CTest entry:
#   run.sh setup WRITER PAGES_DIR DOCUMENT...   install the pinned packages, compile the pages
#   run.sh browser PAGES_DIR                    load the pages in Chromium
#   run.sh scripts PAGES_DIR                    parse the client scripts, check the runtime in node
#   run.sh html PAGES_DIR                       check the pages' markup
#   run.sh site-setup WRITER PROJECT FONT DIR   render the fixture site as served
#   run.sh site DIR                             load the site's pages in Chromium, light and dark
#   run.sh hostile-setup WRITER PROJECT DIR     render the hostile fixture project as served
#   run.sh hostile DIR                          check its pages in Chromium for injected script
#   run.sh hostile-html DIR                     check its pages' markup
#   run.sh boxes-setup WRITER DIR DOCUMENT...   stamped pages and the renderer's boxes at 400×800
#   run.sh boxes DIR                            compare Chromium's boxes with the renderer's
# A check whose browser or Java is missing exits 77, which CTest reports as skipped.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
step=$1
shift

case "$step" in
  setup)
    writer=$1
    pages=$2
    shift 2
    installed="$here/node_modules/.package-lock.json"
    if [ ! -f "$installed" ] || [ "$here/package-lock.json" -nt "$installed" ]; then
      # Exactly the locked versions; package install scripts stay off (the checker's would
      # download a Java runtime).
      (cd "$here" && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
    fi
    rm -rf "$pages"
    "$writer" "$pages" "$@"
    ;;
  browser)
    chromium=${TOVIK_CHROMIUM:-/usr/bin/chromium}
    if [ ! -x "$chromium" ]; then
      echo "skipped: no Chromium at $chromium"
      exit 77
    fi
    TOVIK_E2E_PAGES=$1 TOVIK_CHROMIUM=$chromium node --test "$here/browser.test.mjs" "$here/reactive_browser.test.mjs" \
      "$here/http_session_browser.test.mjs" "$here/structure_browser.test.mjs" "$here/gallery_browser.test.mjs" \
      "$here/page_behaviour_browser.test.mjs" "$here/element_kinds_browser.test.mjs"
    ;;
  scripts)
    TOVIK_E2E_PAGES=$1 node --test "$here/client_scripts.test.mjs"
    ;;
  site-setup)
    "$1" "$2" "$3" "$4"
    ;;
  site)
    chromium=${TOVIK_CHROMIUM:-/usr/bin/chromium}
    if [ ! -x "$chromium" ]; then
      echo "skipped: no Chromium at $chromium"
      exit 77
    fi
    TOVIK_E2E_SITE=$1 TOVIK_CHROMIUM=$chromium node --test "$here/site.test.mjs"
    ;;
  html)
    if ! command -v java > /dev/null; then
      echo "skipped: no java on PATH"
      exit 77
    fi
    TOVIK_E2E_PAGES=$1 node --test "$here/html_check.test.mjs"
    ;;
  hostile-setup)
    "$1" "$2" "$3"
    ;;
  hostile)
    chromium=${TOVIK_CHROMIUM:-/usr/bin/chromium}
    if [ ! -x "$chromium" ]; then
      echo "skipped: no Chromium at $chromium"
      exit 77
    fi
    TOVIK_E2E_HOSTILE=$1 TOVIK_CHROMIUM=$chromium node --test "$here/hostile_site.test.mjs"
    ;;
  hostile-html)
    if ! command -v java > /dev/null; then
      echo "skipped: no java on PATH"
      exit 77
    fi
    TOVIK_E2E_PAGES=$1/www node --test "$here/html_check.test.mjs"
    ;;
  boxes-setup)
    writer=$1
    boxes=$2
    shift 2
    rm -rf "$boxes"
    "$writer" "$boxes" "$@"
    ;;
  boxes)
    chromium=${TOVIK_CHROMIUM:-/usr/bin/chromium}
    if [ ! -x "$chromium" ]; then
      echo "skipped: no Chromium at $chromium"
      exit 77
    fi
    TOVIK_E2E_BOXES=$1 TOVIK_CHROMIUM=$chromium node --test "$here/native_boxes_browser.test.mjs"
    ;;
  *)
    echo "unknown step: $step" >&2
    exit 2
    ;;
esac
