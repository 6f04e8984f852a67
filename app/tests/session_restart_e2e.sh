#!/usr/bin/env bash
# A signed-in session survives a restart of the real program, run headless on an interface
# project of our own (TOVIK_SHELL_DIR) with a fresh HOME and no session bus:
#   1. the first run signs in against a loopback server (POST /login, then GET /me) and shows
#      the ready child in green only when the user's name arrived;
#   2. the second run, with the server gone, restores the session from the app's storage and
#      shows the same green: the user was kept, so nothing needs fetching.
#   session_restart_e2e.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)
studio="$build/app/tovik_studio"
work=$(mktemp -d)
server_pid=
cleanup() {
  [ -n "$server_pid" ] && kill "$server_pid" 2>/dev/null || true
  [ -n "${KEEP_E2E:-}" ] || rm -rf "$work"
}
trap cleanup EXIT

cat > "$work/server.py" <<'PY'
import http.server, json, sys

class Handler(http.server.BaseHTTPRequestHandler):
    def answer(self, code, body):
        data = json.dumps(body).encode()
        self.send_response(code)
        self.send_header("Content-Type", "application/json")
        self.send_header("Content-Length", str(len(data)))
        self.end_headers()
        self.wfile.write(data)
        with open(sys.argv[2], "a") as log:
            log.write(self.command + " " + self.path + "\n")

    def do_POST(self):
        self.rfile.read(int(self.headers.get("Content-Length") or 0))
        if self.path == "/login":
            self.answer(200, {"access_token": "a", "refresh_token": "r", "expires_in": 3600})
        else:
            self.answer(404, {})

    def do_GET(self):
        self.answer(200, {"name": "Ada"}) if self.path == "/me" else self.answer(404, {})

    def log_message(self, *args):
        pass

server = http.server.HTTPServer(("127.0.0.1", 0), Handler)
with open(sys.argv[1] + ".tmp", "w") as out:
    out.write(str(server.server_address[1]))
import os
os.rename(sys.argv[1] + ".tmp", sys.argv[1])
server.serve_forever()
PY

# The centre pixel of a PNG (8-bit RGB or RGBA) as rrggbb.
cat > "$work/pixel.py" <<'PY'
import struct, sys, zlib
data = open(sys.argv[1], "rb").read()
pos, idat = 8, b""
while pos < len(data):
    length, kind = struct.unpack(">I4s", data[pos:pos + 8])
    body = data[pos + 8:pos + 8 + length]
    if kind == b"IHDR":
        width, height, depth, colour = struct.unpack(">IIBB", body[:10])
    if kind == b"IDAT":
        idat += body
    pos += 12 + length
channels = {2: 3, 6: 4}[colour]
raw = zlib.decompress(idat)
stride = width * channels
previous = bytearray(stride)
rows = []
for y in range(height):
    kind = raw[y * (stride + 1)]
    line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
    for i in range(stride):
        a = line[i - channels] if i >= channels else 0
        b = previous[i]
        c = previous[i - channels] if i >= channels else 0
        if kind == 1:
            line[i] = (line[i] + a) & 255
        elif kind == 2:
            line[i] = (line[i] + b) & 255
        elif kind == 3:
            line[i] = (line[i] + (a + b) // 2) & 255
        elif kind == 4:
            p = a + b - c
            pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
            line[i] = (line[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
    rows.append(line)
    previous = line
x, y = width // 2, height // 2
print("%02x%02x%02x" % tuple(rows[y][x * channels:x * channels + 3]))
PY

python3 "$work/server.py" "$work/port" "$work/requests.log" &
server_pid=$!
for _ in $(seq 1 300); do [ -f "$work/port" ] && break; sleep 0.1; done
[ -f "$work/port" ] || { echo "the loopback server did not start"; exit 1; }
port=$(cat "$work/port")

# Loading is red, signed out is blue (and signs in at once), ready is green with the user's name
# and yellow without it.
mkdir -p "$work/shell/tovik" "$work/home"
cat > "$work/shell/project.json" <<'JSON'
{"schemaVersion": 1, "title": "Session fixture", "version": "0.1.0", "entry": "tovik/main.tovik",
 "designWidth": 400, "locales": {"default": "en"}}
JSON
cat > "$work/shell/tovik/main.tovik" <<TOVIK
State @user: null @login: null
  Session baseUrl: "http://127.0.0.1:$port" loginPath: "/login" refreshPath: "/refresh" mePath: "/me" user: \$user signIn: \$login
    Container color: "#FFFF0000" id: loading
    Initializes id: signedOut run: (){ \$login({}) }
      Container color: "#FF0000FF"
    Container color: {user.name == "Ada" ? "#FF00FF00" : "#FFFFFF00"} id: ready
TOVIK

# Runs the headless program until its last frame shows `want`, a frame at a time up to a limit
# that only a hung program reaches.
run_until() {
  local name=$1 want=$2 frames
  for frames in 4 8 16 32; do
    rm -rf "$work/$name"
    env -u DBUS_SESSION_BUS_ADDRESS -u DISPLAY -u WAYLAND_DISPLAY HOME="$work/home" \
      XDG_DATA_HOME="$work/home/.local/share" TOVIK_SHELL_DIR="$work/shell" \
      "$studio" --headless="$work/$name" --frames=$frames >"$work/$name.log" 2>&1 || {
        cat "$work/$name.log"
        return 1
      }
    last=$(ls "$work/$name"/frame-*.png | sort | tail -1)
    shown=$(python3 "$work/pixel.py" "$last")
    [ "$shown" = "$want" ] && return 0
  done
  echo "$name: the last frame shows $shown, expected $want"
  cat "$work/$name.log"
  return 1
}

run_until first 00ff00
grep -qx "POST /login" "$work/requests.log" || { echo "the first run never signed in"; exit 1; }
prefs="$work/home/.local/share/tovik/shared_preferences.json"
grep -q '"session:session:user"' "$prefs" || { echo "no user was stored:"; cat "$prefs"; exit 1; }

kill "$server_pid"
wait "$server_pid" 2>/dev/null || true
server_pid=
: > "$work/requests.log"
run_until restarted 00ff00
[ ! -s "$work/requests.log" ] || { echo "the restart asked the server:"; cat "$work/requests.log"; exit 1; }
echo "signed-in session kept across a restart"
