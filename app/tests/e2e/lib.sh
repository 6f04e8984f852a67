# Shared helpers of the end-to-end scripts, sourced after `set -euo pipefail`:
#   source "$(dirname "$0")/lib.sh"
#   e2e_init "$1" my-test          # folders, traps, the studio program
#   e2e_start_xvfb 1280x800        # a private X server; e2e_start_dbus where a bus is needed
#   e2e_copy_example '{"editorMode": "dev"}'
#   e2e_start_studio               # returns once the studio shell shows
# Everything the helpers start is ended by its own id when the script exits.

# e2e_init BUILD_DIR NAME: the build's studio, a fresh work folder with its own HOME and runtime
# folder, and the cleanup trap.
e2e_init() {
  exec {e2e_stderr}>&2
  if [ -z "${1:-}" ]; then
    echo "usage: $(basename "$0") <build dir>" >&2
    exit 2
  fi
  e2e_build=$(cd "$1" && pwd)
  e2e_source=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)
  e2e_studio="$e2e_build/app/tovik_studio"
  e2e_work=$(mktemp -d "${TMPDIR:-/tmp}/tovik-${2:-e2e}.XXXXXX")
  e2e_studio_pid= e2e_xvfb_pid= e2e_dbus_pid= e2e_run=0
  e2e_log="$e2e_work/studio.log"
  trap e2e_cleanup EXIT
  # Under `set -e` a failing step would end the test without a word: say which step, and show the
  # studio's state and output as any other failure does.
  set -E
  trap 'e2e_step_failed $? "${BASH_SOURCE[0]##*/}:$LINENO" "$BASH_COMMAND"' ERR
  mkdir -p "$e2e_work/home" "$e2e_work/run"
  chmod 700 "$e2e_work/run"
  export HOME="$e2e_work/home" XDG_RUNTIME_DIR="$e2e_work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
  # The tool server's own range holds 16 ports, fewer than the studios a parallel run starts: each
  # test's studio takes a free port of its own (a test may still name one).
  export TOVIK_MCP_PORT=${TOVIK_MCP_PORT-0}
  unset XDG_CACHE_HOME XDG_CONFIG_HOME XDG_DATA_HOME WAYLAND_DISPLAY
  e2e_access="$HOME/.tovik/debug-control.json"
  # A studio built with the sanitizers runs several times slower: every wait gets that much
  # longer (it still ends as soon as what it waits for holds).
  e2e_sanitized=0 e2e_patience=1
  # Read whole before matching: piped into `grep -q`, which stops at the first match, the rest
  # of readelf's output (past 4 KB in a sanitized build) ends it by SIGPIPE, which pipefail then
  # takes for "not sanitized" about one start in eight.
  if [[ $(readelf -d "$e2e_studio" 2>/dev/null) == *libasan* ]]; then
    e2e_sanitized=1 e2e_patience=${E2E_SANITIZED_PATIENCE:-4}
  fi
}

# e2e_preload LIBRARY: the LD_PRELOAD value that loads LIBRARY into the studio; a studio built with
# the address checks needs their runtime first among the libraries it loads, or it will not start.
e2e_preload() {
  local runtime
  runtime=$(ldd "$e2e_studio" | awk '$1 ~ /^libasan\./ { print $3 }')
  echo "${runtime:+$runtime:}$1"
}

# A program built with the address sanitizer checks for leaks as it exits, which takes it several
# seconds on a loaded machine: ended sooner, it would write no report.
# e2e_stop_killed is 1 after it had to kill the program.
e2e_stop_pid() {
  local pid=$1 signal=${2:-TERM}
  e2e_stop_killed=0
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  kill "-$signal" "$pid" 2>/dev/null || true
  for _ in $(seq 600); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.1; done
  kill -KILL "$pid" 2>/dev/null || true
  e2e_stop_killed=1
}

# e2e_end_report LOG FROM: the sanitizers' report lines a studio wrote into LOG past byte FROM.
e2e_end_report() {
  [ -f "$1" ] || return 0
  tail -c "+$(($2 + 1))" "$1" | grep -E 'ERROR: (Address|Leak|Memory|Thread)Sanitizer|: runtime error: ' | head -5 || true
}

# e2e_log_size LOG: how many bytes LOG holds now (0 when there is none).
e2e_log_size() { [ -f "$1" ] && stat -c %s "$1" || echo 0; }

# e2e_end_studio: at cleanup, ends the studio the test left running and says why the test fails
# when it ended by a signal (a crash as it ended), did not end within a minute, or wrote a
# sanitizer's report as it ended: nothing the test waited for would have seen it.
e2e_end_studio() {
  local pid=$e2e_studio_pid log=$e2e_log code=0 from report
  e2e_studio_pid=
  [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null || return 0
  from=$(e2e_log_size "$log")
  e2e_stop_pid "$pid"
  wait "$pid" 2>/dev/null || code=$?
  report=$(e2e_end_report "$log" "$from")
  if [ "$e2e_stop_killed" = 1 ]; then
    echo "FAILED: the studio did not end within a minute of SIGTERM at the test's end" >&2
  elif [ "$code" -gt 128 ] && [ "$code" -ne 143 ]; then
    # 127: not this shell's child, whose status is unknown; 143: the TERM sent here, taken before
    # the studio's own handler was in place.
    echo "FAILED: the studio ended by signal $((code - 128)) (status $code) as it ended at the test's end" >&2
  elif [ -n "$report" ]; then
    echo "FAILED: the studio wrote a sanitizer's report as it ended at the test's end (status $code):" >&2
    echo "$report" >&2
  else
    return 0
  fi
  echo "--- the end of the studio's output:" >&2
  tail -c "+$((from + 1))" "$log" 2>/dev/null | tail -n 60 >&2 || true
  return 1
}

e2e_cleanup() {
  local ended=0
  e2e_end_studio || ended=1
  e2e_stop_pid "${e2e_fake_pid:-}"
  e2e_stop_pid "$e2e_dbus_pid"
  e2e_stop_pid "$e2e_xvfb_pid"
  e2e_remove_work
  # A test that passed fails on what its studio's end showed.
  [ "$ended" -eq 0 ] || exit 1
}

e2e_remove_work() {
  [ -z "${KEEP_E2E:-}" ] || return 0
  # What the studio started (the preview guest, the git engine) can outlive it for a moment and
  # still write under the folder: they are ended first, and the removal is tried again meanwhile.
  pkill -TERM -f -- "$e2e_work/" 2>/dev/null || true
  for _ in $(seq 50); do
    rm -rf "$e2e_work" 2>/dev/null && return 0
    sleep 0.2
  done
  rm -rf "$e2e_work"
}

e2e_step_failed() {
  trap - ERR
  # Inside a command substitution or subshell: the step that holds it reports the rest.
  if [ "$BASH_SUBSHELL" -gt 0 ]; then
    echo "step failed (status $1) at $2: $3" >&2
    exit "$1"
  fi
  e2e_fail "the step at $2 failed with status $1: $3"
}

# e2e_fail WHY: the reason, the last states and the studio's output; exits 1.
e2e_fail() {
  # Called inside a predicate of e2e_wait_until, whose output goes to /dev/null, it would end the
  # test without a word: it says why on the test's own error output.
  [ -z "${e2e_stderr:-}" ] || exec 2>&"$e2e_stderr"
  echo "FAILED: $*" >&2
  [ ! -s "$e2e_work/ask.why" ] || echo "--- the studio's last refusal or silence: $(cat "$e2e_work/ask.why")" >&2
  echo "--- last studio state: $(e2e_hook studio.state 2>/dev/null || true)" >&2
  echo "--- last preview state: $(e2e_hook preview.state 2>/dev/null | head -c 3000 || true)" >&2
  echo "--- studio output:" >&2
  cat "$e2e_work"/studio*.log >&2 2>/dev/null || true
  exit 1
}

# e2e_wait_until SECONDS WHAT COMMAND...: polls the command every 0.1 s until it succeeds; fails
# with WHAT after SECONDS, or at once when the studio started here has ended.
e2e_wait_until() {
  local seconds=$1 what=$2
  shift 2
  local deadline=$((SECONDS + seconds * ${e2e_patience:-1}))
  while ! "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || e2e_fail "$what"
    if [ -n "$e2e_studio_pid" ] && ! kill -0 "$e2e_studio_pid" 2>/dev/null; then
      # Its status says how: 127 no program to run, above 128 a signal, else the studio's own.
      local code=0
      wait "$e2e_studio_pid" 2>/dev/null || code=$?
      e2e_studio_pid=
      e2e_fail "the studio ended (status $code) while waiting for $what"
    fi
    sleep 0.1
  done
}

# e2e_poll SECONDS COMMAND...: like e2e_wait_until, but answers false after SECONDS instead of
# failing: for a control that may not be built yet.
e2e_poll() {
  local deadline=$((SECONDS + $1 * ${e2e_patience:-1}))
  shift
  until "$@" >/dev/null 2>&1; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}

# e2e_start_xvfb [WIDTHxHEIGHT]: a private X server on a display number it picks itself (so two
# runs never share one), exported as DISPLAY.
e2e_start_xvfb() {
  local size=${1:-1280x800} number="$e2e_work/xvfb.display"
  : > "$number"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$number" > "$e2e_work/xvfb.log" 2>&1 &
  e2e_xvfb_pid=$!
  e2e_wait_until 20 "Xvfb to start" grep -q '^[0-9]' "$number"
  export DISPLAY=":$(head -1 "$number")"
}

# e2e_start_dbus: a private session bus, exported as DBUS_SESSION_BUS_ADDRESS.
e2e_start_dbus() {
  local answer
  answer=$(dbus-daemon --session --fork --print-address=1 --print-pid=1)
  export DBUS_SESSION_BUS_ADDRESS=$(sed -n 1p <<< "$answer")
  e2e_dbus_pid=$(sed -n 2p <<< "$answer")
}

# e2e_start_fake_http_agent: the HTTP agent's stand-in API on a port of its own, logging what it
# is asked to $e2e_work/fake.log; the studio's HTTP agent talks to it and its coding agent is a
# program that is not there. e2e_cleanup stops it.
e2e_start_fake_http_agent() {
  node "$e2e_source/agents/tests/node/deep_seek_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
  e2e_fake_pid=$!
  e2e_wait_until 20 "the fake API to listen" grep -q '^listening ' "$e2e_work/fake.out"
  export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token
  export DEEPSEEK_BASE_URL="http://127.0.0.1:$(sed -n 's/^listening //p' "$e2e_work/fake.out")"
  export CLAUDE_BIN="$e2e_work/no-such-agent"
}

# e2e_copy_example [STATE_JSON]: a copy of examples/welcome as $e2e_project, with the given
# editor state (developer mode, folders open, no tab by default).
e2e_copy_example() {
  local state=${1:-'{"expandedPaths": ["", "tovik"], "editorMode": "dev"}'}
  e2e_project="$e2e_work/welcome"
  rm -rf "$e2e_project"
  cp -R "$e2e_source/examples/welcome" "$e2e_project"
  mkdir -p "$e2e_project/.tovik"
  printf '%s\n' "$state" > "$e2e_project/.tovik/state.json"
  e2e_document="$e2e_project/tovik/main.tovik"
}

# e2e_native_git_window: the studio's interface with an empty git window document (a missing one
# would be read from the installed interface), so the Git button shows the native window the
# document falls back to.
e2e_native_git_window() {
  local shell="$e2e_work/native-git-shell"
  rm -rf "$shell"
  cp -R "$e2e_source/assets/sealed/editor_ui" "$shell"
  : > "$shell/tovik/chrome/git/window.tovik"
  export TOVIK_SHELL_DIR="$shell"
}

# e2e_trust_project: the coding agent's configuration in HOME trusts $e2e_project, so the chat
# sends to the agent without asking about the folder first.
e2e_trust_project() {
  jq -n --arg path "$e2e_project" '{projects: {($path): {hasTrustDialogAccepted: true}}}' > "$HOME/.claude.json"
}

# e2e_start_studio [ARGS...]: the studio on $e2e_project, started in $e2e_studio_folder or else
# in the source folder (where a build tree's element vocabulary is found), through the command
# of the array e2e_studio_prefix when one is set; returns once its shell shows and its window
# is known.
e2e_start_studio() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "${e2e_studio_folder:-$e2e_source}" && exec ${e2e_studio_prefix[@]+"${e2e_studio_prefix[@]}"} \
    "$e2e_studio" --open "$e2e_project" "$@") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 60 "the debug control server to start" test -s "$e2e_access"
  e2e_wait_state 60 '"shell":true' "the studio shell to show"
  e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
}

# e2e_start_product: the studio with no project, from the source folder, on its product window;
# returns once its debug server answers and its window is known.
e2e_start_product() {
  e2e_run=$((e2e_run + 1))
  e2e_log="$e2e_work/studio-$e2e_run.log"
  rm -f "$e2e_access"
  (cd "$e2e_source" && exec "$e2e_studio") > "$e2e_log" 2>&1 &
  e2e_studio_pid=$!
  e2e_wait_until 30 "the debug control server to start" test -s "$e2e_access"
  e2e_window=$(xdotool search --sync --pid "$e2e_studio_pid" --name "TOVIK" | head -1)
}

# e2e_stop_studio [SIGNAL]: ends the studio (SIGINT is a Control+C in its terminal) and fails
# unless it exits cleanly.
e2e_stop_studio() {
  local signal=${1:-INT} code=0 from report
  from=$(e2e_log_size "$e2e_log")
  kill "-$signal" "$e2e_studio_pid"
  wait "$e2e_studio_pid" || code=$?
  e2e_studio_pid=
  [ "$code" -eq 0 ] || e2e_fail "the studio ended with $code after SIG$signal"
  report=$(e2e_end_report "$e2e_log" "$from")
  [ -z "$report" ] || e2e_fail "the studio wrote a sanitizer's report as it ended after SIG$signal: $report"
}

# How long one answer of the studio may take. A loaded machine's slowest answer (a first
# screenshot, with the preview's own picture in it) takes a few seconds; only a studio that has
# stopped answering takes this long.
e2e_ask_seconds=${E2E_ASK_SECONDS:-60}

# e2e_ask PATH?QUERY: the debug control server's answer. Fails on a refusal or when no answer
# comes within e2e_ask_seconds, and notes which in $e2e_work/ask.why for e2e_fail to tell.
e2e_ask() {
  local port token code=0 status_file="$e2e_work/ask.$BASHPID"
  port=$(jq -r .port "$e2e_access")
  token=$(jq -r .token "$e2e_access")
  curl -sf --max-time "$e2e_ask_seconds" -w '%{stderr}%{http_code}' -H "Authorization: Bearer $token" \
    "http://127.0.0.1:$port$1" 2> "$status_file" || code=$?
  if [ "$code" -ne 0 ]; then
    local why="curl $code, HTTP status $(cat "$status_file")"
    case $code in
      7) why="nothing listens at the studio's debug port $port" ;;
      22) why="the studio refused it with HTTP status $(cat "$status_file")" ;;
      28) why="no answer within $e2e_ask_seconds s" ;;
    esac
    echo "$(date +%T) ${1:0:200}: $why" > "$e2e_work/ask.why"
  fi
  rm -f "$status_file"
  return "$code"
}
e2e_hook() { e2e_ask "/hook?name=$1"; }
# e2e_state: the studio state, the chat's and the agents' messages given by their sizes and the
# last one's tail; e2e_state_texts: the same with every message's text whole.
e2e_state() { e2e_hook studio.state; }
e2e_state_texts() { e2e_ask "/hook?name=studio.state&texts=full"; }

# e2e_state_matches PATTERN: the studio state matches the extended regular expression.
e2e_state_matches() { grep -Eq -- "$1" <<< "$(e2e_state)"; }
# e2e_wait_state SECONDS PATTERN WHAT
e2e_wait_state() { e2e_wait_until "$1" "$3" e2e_state_matches "$2"; }

# e2e_preview_holds JQ: the preview state ("preview.state") makes the jq filter true.
e2e_preview_holds() { e2e_hook preview.state | jq -e "$1" > /dev/null; }
e2e_wait_preview() { e2e_wait_until "$1" "$3" e2e_preview_holds "$2"; }
# e2e_preview_shows TEXT: a node of the running guest shows exactly this text.
e2e_preview_shows() { e2e_preview_holds "any(.nodes[]?; .text == \"$1\")"; }

# e2e_steady_contrast FILE: the "studio.contrast" reading into FILE once two reads of the painted
# frame agree (nothing was moving in between).
e2e_steady_contrast() {
  local first second
  first=$(e2e_hook studio.contrast) && sleep 0.3 && second=$(e2e_hook studio.contrast) && [ "$first" = "$second" ] &&
    jq -e 'has("low")' <<< "$second" > /dev/null && printf '%s' "$second" > "$1"
}

# e2e_url_encode TEXT
e2e_url_encode() { jq -rn --arg text "$1" '$text | @uri'; }

# A poller of the debug server over one kept-open connection, every 25 ms, until the file
# $e2e_work/poll.stop appears; then the answers' count, median, 99th percentile and slowest.
e2e_start_poller() {
  rm -f "$e2e_work/poll.stop" "$e2e_work/poll.out"
  node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$e2e_work/poll.stop" \
    > "$e2e_work/poll.out" 2>&1 <<'JS' &
const http = require("http");
const fs = require("fs");
const [port, token, stopFile] = process.argv.slice(2);
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const times = [];
const ask = () => new Promise((resolve, reject) => {
  const request = http.get({ host: "127.0.0.1", port, path: "/hook?name=studio.frames", agent,
                             headers: { Authorization: `Bearer ${token}` } }, (answer) => {
    answer.resume();
    answer.on("end", resolve);
  });
  request.setTimeout(30000, () => request.destroy(new Error("no answer in 30 s")));
  request.on("error", reject);
});
(async () => {
  while (!fs.existsSync(stopFile)) {
    const start = process.hrtime.bigint();
    await ask();
    times.push(Number(process.hrtime.bigint() - start) / 1e6);
    await new Promise((done) => setTimeout(done, 25));
  }
  times.sort((a, b) => a - b);
  const at = (q) => times[Math.min(times.length - 1, Math.floor(q * times.length))].toFixed(1);
  console.log(`answers ${times.length} p50 ${at(0.5)} p99 ${at(0.99)} max ${times[times.length - 1].toFixed(1)}`);
})().catch((error) => { console.log(`failed ${error.message}`); });
JS
  e2e_poller_pid=$!
}
# e2e_stop_poller WHAT: ends the poller and fails when an answer took over a second.
e2e_stop_poller() {
  touch "$e2e_work/poll.stop"
  wait "$e2e_poller_pid" || true
  local line slowest
  line=$(cat "$e2e_work/poll.out")
  echo "debug server during $1: $line (ms)"
  slowest=$(sed -n 's/.* max \([0-9.]*\).*/\1/p' <<< "$line")
  [ -n "$slowest" ] || e2e_fail "the poll of the debug server failed during $1: $line"
  jq -ne "$slowest <= 1000" > /dev/null || e2e_fail "the studio once took $slowest ms to answer during $1"
}

# e2e_start_flood_api: the stand-in chat API of agents/tests/node/flood_fake.mjs on a port of its
# own ($e2e_fake_port), logging to $e2e_work/fake.log, and the HTTP agent chosen and pointed at it
# for the studios started after.
e2e_start_flood_api() {
  node "$e2e_source/agents/tests/node/flood_fake.mjs" "$e2e_work/fake.log" > "$e2e_work/fake.out" 2>&1 &
  e2e_fake_pid=$!
  e2e_wait_until 20 "the stand-in API to listen" grep -q '^listening ' "$e2e_work/fake.out"
  e2e_fake_port=$(sed -n 's/^listening //p' "$e2e_work/fake.out")
  mkdir -p "$HOME/.tovik"
  printf 'deepseek\n' > "$HOME/.tovik/agent_backend"
  export DEEPSEEK_MODE=direct DEEPSEEK_APP_TOKEN=e2e-token CLAUDE_BIN="$e2e_work/no-such-agent"
  export DEEPSEEK_BASE_URL="http://127.0.0.1:$e2e_fake_port"
}

# Input through the debug server, in logical pixels of the studio window.
e2e_tap() { e2e_ask "/tap?x=$1&y=$2" > /dev/null || e2e_fail "the tap at $1,$2 was refused"; }
e2e_drag() { e2e_ask "/drag?x1=$1&y1=$2&x2=$3&y2=$4&steps=${5:-20}" > /dev/null || e2e_fail "the drag was refused"; }
e2e_scroll() { e2e_ask "/scroll?x=$1&y=$2&dy=$3" > /dev/null || e2e_fail "the scroll was refused"; }
# e2e_key NAME [control shift alt meta...]: one key press with the named modifiers held.
e2e_key() {
  local name=$1 query="/key?name=$1"
  shift
  for modifier in "$@"; do query="$query&$modifier=1"; done
  e2e_ask "$query" > /dev/null || e2e_fail "the key $name was refused"
}
# e2e_type TEXT: typed into the focused field.
e2e_type() { e2e_ask "/type?text=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "nothing took the typed \"$1\""; }
# e2e_screenshot FILE [/screenshot|/preview]: a PNG of the window (or of the preview). The studio
# refuses one while it has nothing to capture (its window being built, no preview running yet),
# so it is asked again until a PNG comes.
e2e_screenshot() {
  e2e_wait_until 120 "a PNG from ${2:-/screenshot}" e2e_png_answer "$1" "${2:-/screenshot}?pr=1"
}
# e2e_png_answer FILE PATH?QUERY: the studio's answer, written to FILE, is a PNG.
e2e_png_answer() {
  e2e_ask "$2" > "$1" || return 1
  [ "$(head -c 4 "$1" | tail -c 3)" = PNG ] && return 0
  echo "$(date +%T) $2: the answer is no PNG: $(head -c 200 "$1")" > "$e2e_work/ask.why"
  return 1
}

# e2e_click X Y: a real click of the X server's pointer at a point of the studio window.
e2e_click() { xdotool mousemove --window "$e2e_window" "$1" "$2" click 1; }

# e2e_wheel_down X Y COUNT: real wheel turns of the X server's pointer over a point.
e2e_wheel_down() {
  xdotool mousemove --window "$e2e_window" "$1" "$2"
  xdotool click --repeat "$3" --delay 100 5
}

# e2e_press KEY...: real key presses of the X server (xdotool names: End, ctrl+e). Without a
# window manager the keyboard follows the pointer, so the pointer is moved over the window.
e2e_press() {
  xdotool mousemove --window "$e2e_window" 640 5
  xdotool key --delay 40 "$@"
}

# e2e_found QUERY: "x y" of the middle of a control on screen that a click would reach, found by
# the "ui.find" hook with QUERY "key=..." or "text=..." (URL-encoded here); fails quietly when none.
e2e_found() {
  local field=${1%%=*} value=${1#*=}
  e2e_ask "/hook?name=ui.find&$field=$(e2e_url_encode "$value")" |
    jq -er 'select(.found) | "\(.x + .w / 2 | round) \(.y + .h / 2 | round)"'
}
# e2e_keyed KEY: "x y" of the middle of the view with this key on screen ("studio.keys", which
# also lists the keys of the interface documents); fails (quietly) when no such view is shown.
e2e_keyed() {
  e2e_hook studio.keys | jq -er --arg key "$1" \
    'map(select(.key == $key and .w > 0 and .h > 0)) | first // empty | "\(.x + .w / 2 | round) \(.y + .h / 2 | round)"'
}
e2e_has_keyed() { e2e_keyed "$1" > /dev/null 2>&1; }
# e2e_click_keyed KEY: a real click in the middle of the keyed view, once it is shown: a screen
# that a click or a start just asked for is laid out a frame or more later, later on a busy machine.
e2e_click_keyed() {
  local at
  e2e_wait_until 60 "a view keyed $1 on screen" e2e_has_keyed "$1"
  at=$(e2e_keyed "$1") || e2e_fail "no view keyed $1 on screen"
  e2e_click ${at% *} ${at#* }
}

# e2e_scroll_to KEY: the screen under the point 900,400 scrolled until the keyed view is in the
# window's upper part. A view scrolled out of sight is listed without a size, at the edge it left
# by, which says the way to scroll; its place may be a fraction of a pixel.
e2e_keyed_in_view() {
  local at
  at=$(e2e_keyed "$1") || return 1
  [ "${at#* }" -lt 640 ] && [ "${at#* }" -gt 60 ]
}
e2e_scroll_to() {
  local top
  for _ in $(seq 40); do
    e2e_keyed_in_view "$1" && return 0
    top=$(e2e_hook studio.keys | jq -er --arg key "$1" 'map(select(.key == $key)) | first | .y | floor') ||
      { e2e_scroll 900 400 200; continue; }
    if [ "$top" -ge 640 ]; then e2e_scroll 900 400 200; else e2e_scroll 900 400 -200; fi
    sleep 0.2
  done
  e2e_fail "could not scroll $1 into view"
}

# e2e_file_holds FILE PATTERN: the file matches the extended regular expression.
e2e_file_holds() { grep -Eq -- "$2" "$1"; }
e2e_wait_file() { e2e_wait_until "$1" "$4" e2e_file_holds "$2" "$3"; }

# e2e_quick_open_line LINE: Control+P, ":LINE" and Enter put the caret on that line.
e2e_quick_open_line() {
  e2e_key p control
  e2e_wait_state 15 '"quickOpen":true' "Control+P to show quick open"
  e2e_wait_until 30 "the quick-open field to take text" e2e_ask "/type?text=%3A$1"
  e2e_key enter
  e2e_wait_state 15 "\"quickOpen\":false.*\"caret\":\\{\"line\":$1," "\":$1\" to put the caret on line $1"
}

# e2e_file_row_at NAME: "x y" of the middle of the file tree row showing NAME; fails quietly while
# the files pane shows no such row (a text found outside the pane is not a row).
e2e_file_row_at() {
  local at x left width
  at=$(e2e_found "text=$1") || return 1
  x=${at% *}
  read -r left width < <(e2e_state | jq -r '.panes.files | "\(.x) \(.width)"')
  [ "$x" -ge "$left" ] && [ "$x" -lt $((left + width)) ] || return 1
  echo "$at"
}

# e2e_click_file_row NAME [STATE_PATTERN]: a real click on the file tree row showing NAME, once it
# shows. With STATE_PATTERN it clicks again until the studio state matches it: the tree can list
# files a moment later (an agent's own files, say) and move the row between finding and clicking.
e2e_click_file_row() {
  local at
  for _ in 1 2 3 4 5; do
    e2e_wait_until 30 "the file tree row $1" e2e_file_row_at "$1"
    at=$(e2e_file_row_at "$1") || continue
    e2e_click ${at% *} ${at#* }
    [ -n "${2:-}" ] || return 0
    e2e_poll 3 e2e_state_matches "$2" && return 0
  done
  [ -n "${2:-}" ] || e2e_fail "the file tree row $1 kept moving away"
  e2e_wait_state 10 "$2" "$1 to open from the file tree"
}
