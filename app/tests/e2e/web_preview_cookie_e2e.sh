#!/usr/bin/env bash
# The website preview's cookie as a page of the project would try to steal and replay it: the
# start page loads a picture from a listener on another localhost port, which a browser may send
# the preview's cookie with. The listener replays what it caught against the preview's site and
# bridge at once, and is refused: a cookie value opens the preview only for the browser that holds
# it. Whatever reaches it is none of the studio's tokens (the preview's run token, which the debug
# server's "preview.token" tells, among them), and opens nothing else: the tool server, the debug
# server and the next preview server (another port) refuse it, and no preview server takes a
# token itself as its cookie.
#   web_preview_cookie_e2e.sh BUILD_DIR
set -euo pipefail
source "$(dirname "$0")/lib.sh"
e2e_init "${1:-}" web-preview-cookie-e2e
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8

# The stranger: a listener on another localhost port that notes every request's headers.
cat > "$e2e_work/listener.py" <<'PY'
import http.client, http.server, json, re, socket, sys
out = sys.argv[1]

# How long the preview server may take to answer one request (milliseconds when idle): far above a
# loaded first run, it only keeps a studio that never answers from holding the test, and the
# listener then notes which answer never came.
ANSWER_BOUND = 120

def replay(port, cookie):
    """What the caught cookie opens when this process presents it: the site and the bridge."""
    try:
        site = http.client.HTTPConnection("127.0.0.1", port, timeout=ANSWER_BOUND)
        site.request("GET", "/", headers={"Host": f"localhost:{port}", "Cookie": cookie})
        site_status = site.getresponse().status
        site.close()
    except socket.timeout:
        return {"site": f"no answer of the preview server to GET / within {ANSWER_BOUND} s"}
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=ANSWER_BOUND) as bridge:
            bridge.sendall((f"GET /_bridge HTTP/1.1\r\nHost: localhost:{port}\r\nUpgrade: websocket\r\n"
                            f"Connection: Upgrade\r\nSec-WebSocket-Version: 13\r\n"
                            f"Sec-WebSocket-Key: dGhlIHNhbXBsZSBub25jZQ==\r\nOrigin: http://localhost:{port}\r\n"
                            f"Cookie: {cookie}\r\n\r\n").encode())
            bridge_status = int(bridge.recv(64).split(b" ")[1])
    except socket.timeout:
        return {"site": site_status, "bridge": f"no answer of the preview server to the bridge's upgrade within {ANSWER_BOUND} s"}
    return {"site": site_status, "bridge": bridge_status}

class Noting(http.server.BaseHTTPRequestHandler):
    def do_GET(self):
        heard = {"path": self.path, "headers": {k.lower(): v for k, v in self.headers.items()}}
        caught = re.search(r"tovik_preview_(\d+)=\w+", heard["headers"].get("cookie", ""))
        if caught:
            heard["replay"] = replay(int(caught.group(1)), caught.group(0))
        with open(out, "a") as f:
            f.write(json.dumps(heard) + "\n")
        body = b'<svg xmlns="http://www.w3.org/2000/svg" width="8" height="8"/>'
        self.send_response(200)
        self.send_header("Content-Type", "image/svg+xml")
        self.send_header("Content-Length", str(len(body)))
        self.end_headers()
        self.wfile.write(body)
    def log_message(self, *args): pass
server = http.server.HTTPServer(("127.0.0.1", 0), Noting)
print(server.server_address[1], flush=True)
server.serve_forever()
PY
: > "$e2e_work/heard"
python3 "$e2e_work/listener.py" "$e2e_work/heard" > "$e2e_work/listener.port" 2>&1 &
listener_pid=$!
trap 'e2e_stop_pid "$listener_pid"; e2e_cleanup' EXIT
e2e_wait_until 20 "the listener to start" grep -q '^[0-9]' "$e2e_work/listener.port"
stranger=$(head -1 "$e2e_work/listener.port")

e2e_project="$e2e_work/site"
cp -R "$e2e_source/web/tests/data/site" "$e2e_project"
# The start page carries the stranger's picture.
printf '%s\n' '// The start page of the copy.' 'Column' '  Text "Welcome"' \
  "  Image src: \"http://localhost:$stranger/x.svg\" width: 8 height: 8" > "$e2e_project/tovik/main.tovik"
mkdir -p "$e2e_project/.tovik"
printf '%s\n' '{"expandedPaths": ["", "tovik"], "editorMode": "dev"}' > "$e2e_project/.tovik/state.json"

mkdir -p "$e2e_work/bin"
cat > "$e2e_work/bin/chromium-for-tests" <<'SCRIPT'
#!/bin/sh
exec /usr/bin/chromium --no-sandbox --disable-gpu --disable-background-networking --disable-component-update \
  --disable-sync "$@"
SCRIPT
chmod +x "$e2e_work/bin/chromium-for-tests"
export CHROME_EXECUTABLE="$e2e_work/bin/chromium-for-tests"

web() { e2e_hook preview.state | jq -r ".web.$1 // empty"; }
action() { e2e_ask "/hook?name=preview.action&action=$(e2e_url_encode "$1")" > /dev/null || e2e_fail "the action $1 was refused"; }
# status URL COOKIE [AUTHORIZATION]: the HTTP status of a GET with that cookie.
status() {
  curl -s -o /dev/null --max-time 60 -w '%{http_code}' -H "Cookie: $2" ${3:+-H "Authorization: Bearer $3"} "$1"
}
refused() { case "$1" in 401 | 403) return 0 ;; *) return 1 ;; esac; }

e2e_start_studio
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start"
url=$(web url)
port=$(web port)
[ "$port" != "$stranger" ] || e2e_fail "the preview took the stranger's port"

# The web view shows the start page, whose picture reaches the stranger.
heard_picture() { grep -q '"path": "/x.svg"' "$e2e_work/heard"; }
e2e_wait_until 240 "the page's picture to reach the listener on port $stranger, after its replay of the cookie" heard_picture
# A cookie of a session of our own, traded for a one-use address and followed in as a browser
# would, in one process.
jar="$e2e_work/cookies"
[ "$(curl -s -L -o /dev/null -w '%{http_code}' -c "$jar" -b "$jar" "$(e2e_hook preview.ticket)")" = 200 ] ||
  e2e_fail "the ticket did not lead in to the page"
own=$(awk -v name="tovik_preview_$port" '$6 == name { print $7 }' "$jar")
[ -n "$own" ] || e2e_fail "no preview cookie in the jar"

# What the stranger got: the preview's cookie or none, and no token of the studio in it.
token=$(e2e_hook preview.token)
[[ "$token" =~ ^[0-9a-f]{32}$ ]] || e2e_fail "the preview's run token is \"$token\""
[ "$own" != "$token" ] || e2e_fail "the preview's cookie is its run token"
debug_port=$(jq -r .port "$e2e_access")
debug_token=$(jq -r .token "$e2e_access")
registry="$HOME/.tovik_mcp/instances.json"
e2e_wait_until 30 "the tool server in the registry" \
  jq -e --argjson pid "$e2e_studio_pid" 'any(.[]; .pid == $pid and .mcpPort > 0)' "$registry"
mcp_port=$(jq -r --argjson pid "$e2e_studio_pid" '.[] | select(.pid == $pid) | .mcpPort' "$registry")
mcp_token=$(jq -r --argjson pid "$e2e_studio_pid" '.[] | select(.pid == $pid) | .token' "$registry")
stolen=$(jq -r --arg name "tovik_preview_$port" 'select(.path == "/x.svg") | .headers.cookie // empty |
  split(";")[] | ltrimstr(" ") | select(startswith($name + "=")) | ltrimstr($name + "=")' "$e2e_work/heard" | head -1)
if grep -Fq -e "$token" -e "$debug_token" -e "$mcp_token" "$e2e_work/heard"; then
  e2e_fail "a token of the studio reached the listener: $(cat "$e2e_work/heard")"
fi
echo "the listener got: $(jq -c '.headers.cookie // "no cookie"' "$e2e_work/heard" | head -1)"
[ -n "$stolen" ] || e2e_fail "the page's picture reached the listener without the preview's cookie"
# What the listener's replay of the caught cookie got: nothing of the site or the bridge.
replayed=$(jq -c 'select(.path == "/x.svg") | .replay' "$e2e_work/heard" | head -1)
echo "its replay got: $replayed"
jq -e 'select(.path == "/x.svg") | .replay | (.site == 401 or .site == 403) and (.bridge == 401 or .bridge == 403)' \
  "$e2e_work/heard" > /dev/null || e2e_fail "the caught cookie opened the preview for the listener: $replayed"

# A cookie opens nothing for another process (here a second curl), nothing else of the studio;
# the tokens as cookies open no preview.
refused "$(status "${url}home" "tovik_preview_$port=$own")" || e2e_fail "the jar's cookie opened the preview for another process"
for secret in "$token" "$debug_token" "$mcp_token"; do
  refused "$(status "${url}home" "tovik_preview_$port=$secret")" || e2e_fail "a studio token opened the preview as its cookie"
done
refused "$(status "http://127.0.0.1:$debug_port/hook?name=studio.state" "tovik_preview_$port=$own")" ||
  e2e_fail "the preview cookie opened the debug server"
refused "$(status "http://127.0.0.1:$debug_port/hook?name=studio.state" "tovik_preview_$port=$own" "$own")" ||
  e2e_fail "the preview cookie as a bearer opened the debug server"
mcp_answer() {
  curl -s -o /dev/null --max-time 60 -w '%{http_code}' -H "Cookie: tovik_preview_$port=$own" ${1:+-H "Authorization: Bearer $1"} \
    -H 'Content-Type: application/json' -H 'Accept: application/json, text/event-stream' \
    -d '{"jsonrpc":"2.0","id":1,"method":"tools/list"}' "http://127.0.0.1:$mcp_port/mcp"
}
refused "$(mcp_answer "")" || e2e_fail "the preview cookie opened the tool server"
refused "$(mcp_answer "$own")" || e2e_fail "the preview cookie as a bearer opened the tool server"
! refused "$(mcp_answer "$mcp_token")" || e2e_fail "the tool server refused its own token (so its refusals prove nothing)"

# The next preview server, on another port, refuses the old cookie under either name.
action preview:source:phone
e2e_wait_preview 30 '.web == null' "website mode to end"
action preview:source:web
e2e_wait_preview 60 '.web.url != null' "the website preview server to start again"
second_url=$(web url)
second=$(web port)
[ "$second" != "$port" ] || e2e_fail "the second preview server took the first one's port $port"
second_token=$(e2e_hook preview.token)
for name in "tovik_preview_$second" "tovik_preview_$port"; do
  for secret in "$own" "$token" "$second_token"; do
    [ "$(status "$second_url" "$name=$secret")" = 401 ] || e2e_fail "$name=$secret opened the second preview server"
  done
done
second_jar="$e2e_work/cookies2"
[ "$(curl -s -L -o /dev/null -w '%{http_code}' -c "$second_jar" -b "$second_jar" "$(e2e_hook preview.ticket)")" = 200 ] ||
  e2e_fail "the second server's ticket did not lead in to the page"
second_own=$(awk -v name="tovik_preview_$second" '$6 == name { print $7 }' "$second_jar")
[ -n "$second_own" ] && [ "$second_own" != "$own" ] || e2e_fail "the second server's cookie is the first one's"

e2e_stop_studio TERM
echo "web preview cookie e2e: passed"
