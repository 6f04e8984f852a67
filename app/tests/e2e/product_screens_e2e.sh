#!/usr/bin/env bash
# The product screens in the real studio under its own Xvfb, on a working copy of the interface
# project (TOVIK_SHELL_DIR): the sidebar reaches the help screen, which shows its document; when
# that document is removed, blanked, left unparsable, given a missing import or only macros, the
# screen shows its native page and the studio prints one "[chrome] " line with the reason; the
# restored document comes back.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" screens-e2e
e2e_start_xvfb 1280x800
e2e_start_dbus
shell="$e2e_work/shell"
cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
export TOVIK_SHELL_DIR="$shell"
help_doc="$shell/tovik/chrome/help.tovik"
cp "$help_doc" "$e2e_work/help.tovik"
state_holds() { e2e_state | jq -e "$1" > /dev/null; }
wait_holds() { e2e_wait_until "$1" "$3" state_holds "$2"; }
help_shows() { wait_holds 15 ".route == \"/help\" and .surfaces[\"chrome/help.tovik\"] == \"$1\"" "$2"; }
chrome_lines() { grep -c "^\[chrome\] chrome/help.tovik: " "$e2e_log" || true; }
# The product window alone, without a project.
e2e_run=1
e2e_log="$e2e_work/studio-1.log"
(cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
e2e_studio_pid=$!
e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
wait_holds 30 '.route == "/home" and .surfaces["chrome/sidebar.tovik"] == "markup"' "the window to open on /home"

# The sidebar's Help reaches the help screen's document.
e2e_wait_until 15 "the sidebar's help" e2e_has_keyed navHelp
e2e_click_keyed navHelp
help_shows markup "the sidebar's Help to show the help document"
e2e_wait_until 15 "the document's heading" e2e_has_keyed helpHeading
e2e_wait_until 15 "the document's Billing chip" e2e_has_keyed help-topicBilling
e2e_click_keyed help-topicBilling
wait_holds 5 '.route == "/help"' "a topic chip to stay on the help screen"

# Each broken document shows the native page and prints one line with its reason.
break_help() {
  local kind=$1 reason=$2 before
  before=$(chrome_lines)
  case $kind in
    removed) rm -f "$help_doc" ;;
    blank) printf '  \n\t\n' > "$help_doc" ;;
    unparsable) printf 'Column\n  Anim duration: 1.5s\n' > "$help_doc" ;;
    missing-import) printf 'import nowhere_to_be_found\nText "x"\n' > "$help_doc" ;;
    macros-only) printf '@Card\n  Text "c"\n' > "$help_doc" ;;
  esac
  help_shows fallback "the $kind document to give way to the native page"
  e2e_wait_until 15 "the native page's search field after the $kind document" e2e_has_keyed help-search
  e2e_has_keyed helpHeading && e2e_fail "the $kind document's heading still shows"
  e2e_wait_until 10 "one [chrome] line for the $kind document" test "$(chrome_lines)" -eq $((before + 1))
  grep "^\[chrome\] chrome/help.tovik: " "$e2e_log" | tail -1 | grep -qF -- "$reason — показан нативный экран" ||
    e2e_fail "the $kind line is: $(grep '^\[chrome\] chrome/help.tovik: ' "$e2e_log" | tail -1)"
  cp "$e2e_work/help.tovik" "$help_doc"
  help_shows markup "the restored document to show again after the $kind one"
  e2e_wait_until 15 "the restored document's heading" e2e_has_keyed helpHeading
}
break_help removed "пуст или не найден"
break_help blank "пуст или не найден"
break_help unparsable "не разобрался: "
break_help missing-import 'не найден импорт `chrome/nowhere_to_be_found`'
break_help macros-only "в корне нечего рисовать — только макросы и импорты"

# The way home from the sidebar still works.
e2e_click_keyed navHome
wait_holds 15 '.route == "/home"' "the sidebar's Home to return to /home"
e2e_stop_studio INT
echo "The product screens passed: help reached from the sidebar, and its native page for each broken document."
