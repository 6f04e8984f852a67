#!/usr/bin/env bash
# The onboarding tour reads 4.5:1 or more at 1024x768 and 1280x800, in the dark and the light
# theme: each of its four steps, opened from the mode bar's "?" and walked with Next, is read by
# the studio's own contrast check ("studio.contrast"), which lists none of the card's texts low
# (the studio behind the tour's scrim is dimmed on purpose and not held to a ratio here).
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" tour-contrast-e2e
unset LANGUAGE LC_ALL LC_MESSAGES
export CLAUDE_BIN="$e2e_work/no-such-agent" DEEPSEEK_BASE_URL="http://127.0.0.1:9" LANG=en_US.UTF-8
prefs="$HOME/.local/share/tovik/shared_preferences.json"
mkdir -p "$(dirname "$prefs")"
shows() { e2e_found "text=$1" > /dev/null; }
for size in 1024x768 1280x800; do
  e2e_start_xvfb "$size"
  for theme in dark light; do
    jq -n --arg t "$theme" '{editorThemeMode: $t}' > "$prefs"
    e2e_copy_example
    e2e_start_studio
    xdotool windowsize "$e2e_window" "${size%x*}" "${size#*x}"
    # Taps in the window's own units: a window narrower than the studio's layout draws it scaled.
    e2e_wait_until 60 "the mode bar's ?" e2e_has_keyed modeTour
    at=$(e2e_keyed modeTour)
    e2e_tap ${at% *} ${at#* }
    for step in 1 2 3 4; do
      label=Next
      [ "$step" = 4 ] && label=Done
      e2e_wait_until 30 "tour step $step ($size, $theme)" shows "$label"
      e2e_wait_until 30 "a steady reading of tour step $step" e2e_steady_contrast "$e2e_work/contrast.json"
      # The card's own texts; the studio behind its scrim is dimmed on purpose.
      low=$(jq -r '.low[]? | select(.text == "Next" or .text == "Done" or .text == "Skip" or (.text | startswith("STEP "))) |
        "\"\(.text)\" \(.ratio):1 needs \(.needs):1"' "$e2e_work/contrast.json")
      [ -z "$low" ] || e2e_fail "tour step $step at $size in the $theme theme reads low: $low"
      at=$(e2e_found "text=$label")
      e2e_tap ${at% *} ${at#* }
    done
    tour_over() { ! shows Done; }
    e2e_wait_until 30 "the tour to end" tour_over
    e2e_stop_studio
  done
  e2e_stop_pid "$e2e_xvfb_pid"
  e2e_xvfb_pid=
done
echo "The tour reads 4.5:1 or more at both sizes in both themes."
