#!/usr/bin/env bash
# The composer's Send reads whole, "Send" / "Отправить", at 1024x768, 1280x800 and 1920x1080, in
# English and Russian, in developer and designer mode, with the coding agent and with the HTTP
# agent picked: the pickers beside it give way, never the button's label. The "ui.find" hook
# calls a label squeezed to nothing cut, not hidden.
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "$1" send-label-e2e
fake="$e2e_build/tools/fake_coding_agent/fake_coding_agent"
[ -x "$fake" ] || e2e_fail "the fake coding agent is not built at $fake"
unset TOVIK_MCP_TOKEN DEEPSEEK_MODE DEEPSEEK_APP_TOKEN DEEPSEEK_PROXY_URL LANGUAGE LC_ALL LC_MESSAGES
export CLAUDE_CONFIG_DIR="$e2e_work/claude-config" DEEPSEEK_BASE_URL="http://127.0.0.1:9"
mkdir -p "$HOME/.tovik"
found() { e2e_ask "/hook?name=ui.find&text=$(e2e_url_encode "$1")"; }
found_at_all() { found "$1" | jq -e '.found' > /dev/null; }
# window_fills WxH: the studio's picture has the screen's shape (a narrow window is drawn scaled).
window_fills() {
  e2e_png_answer "$e2e_work/shape.png" "/screenshot?pr=1" || return 1
  python3 -c 'import struct,sys; w,h=struct.unpack(">II",open(sys.argv[1],"rb").read()[16:24]); W,H=map(int,sys.argv[2].split("x")); sys.exit(abs(w*H-h*W) > W)' "$e2e_work/shape.png" "$1"
}
for size in 1024x768 1280x800 1920x1080; do
  e2e_start_xvfb "$size"
  for language in en_US.UTF-8 ru_RU.UTF-8; do
    export LANG=$language
    send=Send
    [ "$language" = ru_RU.UTF-8 ] && send="Отправить"
    for backend in claude deepseek; do
      for mode in dev design; do
        e2e_copy_example "{\"expandedPaths\": [\"\", \"tovik\"], \"editorMode\": \"$mode\"}"
        e2e_trust_project
        printf '%s\n' "$backend" > "$HOME/.tovik/agent_backend"
        CLAUDE_BIN="$fake" e2e_start_studio
        # No window manager sizes the window here: it is given the whole screen, as a maximised one is.
        xdotool windowsize "$e2e_window" "${size%x*}" "${size#*x}"
        e2e_wait_until 30 "the studio to fill the $size screen" window_fills "$size"
        [ "$backend" = claude ] &&
          e2e_wait_until 30 "the ready coding agent" e2e_state_matches '"modelStatus":"ready"'
        e2e_wait_until 30 "\"$send\" on screen ($size, $LANG, $backend, $mode)" found_at_all "$send"
        found "$send" | jq -e '.cut == false' > /dev/null ||
          e2e_fail "\"$send\" is cut at $size ($LANG, $backend, $mode): $(found "$send")"
        e2e_stop_studio
      done
    done
  done
  e2e_stop_pid "$e2e_xvfb_pid"
  e2e_xvfb_pid=
done
echo "Send reads whole at every size, in both languages and modes, with either agent."
