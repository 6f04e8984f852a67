# Shared set-up of the studio's end-to-end scripts; sourced, never run.
#   e2e_begin <build dir> <name> [WxH] "$@"  under its own Xvfb (and dbus), a fresh HOME and
#                                            work folder removed at the end
#   e2e_copy_example                         a copy of examples/welcome in $project
#   e2e_start [studio arguments...]          the studio in the background; waits for its shell
#   hook NAME [query]  state                 the debug control server's hooks
#   debug PATH [query]                       any debug route (/tap, /key, /type, /screenshot...)
#   wait_for PATTERN WHAT                    the studio state matching an extended regex, 30 s
#   wait_until COMMAND WHAT                  a shell command succeeding, 30 s
#   text_at TEXT   click_text TEXT           the middle of a shown text; a real click on it
#   e2e_quit [SIGNAL]                        ends the studio, asserting a clean exit
#   fail MESSAGE                             the state and the studio's output, then exit 1
# No assertion waits on wall time: the waits only bound how long a broken studio may hang.

e2e_source_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")/../../.." && pwd)

e2e_begin() {
  build_dir=$(cd "${1:?usage: <script> <build dir>}" && pwd)
  local name=$2 size=${3:-1280x800}
  shift 3 || shift $#
  studio="$build_dir/app/tovik_studio"
  source_dir=$e2e_source_dir
  if [ -z "${TOVIK_E2E_UNDER_XVFB:-}" ]; then
    export TOVIK_E2E_UNDER_XVFB=1
    exec xvfb-run -a -s "-screen 0 ${size}x24" dbus-run-session -- "$0" "$build_dir" "$@"
  fi
  work=$(mktemp -d "$build_dir/$name.XXXXXX")
  studio_pid=
  run=0
  trap e2e_finish EXIT
  mkdir -p "$work/home" "$work/run"
  chmod 700 "$work/run"
  unset LANGUAGE LC_ALL LC_MESSAGES
  export LANG=en_US.UTF-8
  export HOME="$work/home" XDG_RUNTIME_DIR="$work/run" TOVIK_DEBUG_CONTROL=1 SDL_VIDEODRIVER=x11
  access="$HOME/.tovik/debug-control.json"
}

e2e_finish() {
  if [ -n "$studio_pid" ] && kill -0 "$studio_pid" 2>/dev/null; then kill -KILL "$studio_pid" 2>/dev/null || true; fi
  [ -n "${KEEP_E2E:-}" ] || rm -rf "$work"
}

e2e_copy_example() {
  project="$work/welcome"
  cp -R "$source_dir/examples/welcome" "$project"
  mkdir -p "$project/.tovik"
  document="$project/tovik/main.tovik"
}

fail() {
  echo "FAILED: $*" >&2
  echo "--- last state: $(state 2>/dev/null || true)" >&2
  echo "--- studio output:" >&2
  cat "$work"/studio-*.log >&2 2>/dev/null || true
  exit 1
}

# The debug control server's route $1 with the query $2 (already encoded).
debug() {
  local port token
  port=$(sed 's/.*"port":\([0-9]*\).*/\1/' "$access")
  token=$(sed 's/.*"token":"\([^"]*\)".*/\1/' "$access")
  curl -sf --max-time 10 -H "Authorization: Bearer $token" "http://127.0.0.1:$port$1${2:+?$2}"
}
hook() { debug /hook "name=$1${2:+&$2}"; }
state() { hook studio.state; }

wait_until() {
  local command=$1 what=$2 deadline=$((SECONDS + 30))
  while [ "$SECONDS" -lt "$deadline" ]; do
    if eval "$command" >/dev/null 2>&1; then return 0; fi
    [ -z "$studio_pid" ] || kill -0 "$studio_pid" 2>/dev/null || fail "the studio ended while waiting for $what"
    sleep 0.1
  done
  fail "$what"
}
wait_for() {
  local pattern=$1
  wait_until "state | grep -Eq -- '${pattern//\'/\'\\\'\'}'" "$2"
}

# The middle of the first place the window shows exactly TEXT, as "x y" in window pixels.
text_at() {
  local encoded
  encoded=$(node -e 'process.stdout.write(encodeURIComponent(process.argv[1]))' "$1")
  hook ui.find "text=$encoded" | node -e '
    let t = ""; process.stdin.on("data", (d) => (t += d));
    process.stdin.on("end", () => {
      const boxes = JSON.parse(t || "[]");
      if (!boxes.length) process.exit(1);
      const b = boxes[0];
      console.log(Math.round(b.x + b.w / 2) + " " + Math.round(b.y + b.h / 2));
    });'
}
click_text() {
  local at
  wait_until "text_at '$1'" "\"$1\" to show"
  at=$(text_at "$1")
  # shellcheck disable=SC2086
  xdotool mousemove --window "$window" $at click 1
}

# Runs a JavaScript expression over the studio state `s`; prints its value, fails when it is
# false or undefined.
state_js() {
  state | node -e '
    let t = ""; process.stdin.on("data", (d) => (t += d));
    process.stdin.on("end", () => {
      const s = JSON.parse(t || "{}");
      const value = eval(process.argv[1]);
      if (value === undefined || value === false) process.exit(1);
      console.log(value);
    });' "$1"
}

e2e_start() {
  run=$((run + 1))
  rm -f "$access"
  (cd "${e2e_start_dir:-$source_dir}" && exec "$studio" "$@") > "$work/studio-$run.log" 2>&1 &
  studio_pid=$!
  wait_until "[ -s '$access' ]" "the debug control server to start"
  wait_for '"shell":true' "the studio shell to show"
  window=$(xdotool search --sync --pid "$studio_pid" --name "Tovik" | head -1)
}

e2e_quit() {
  local signal=${1:-INT} code=0
  kill "-$signal" "$studio_pid"
  wait "$studio_pid" || code=$?
  studio_pid=
  [ "$code" -eq 0 ] || fail "the studio ended with $code after SIG$signal"
}
