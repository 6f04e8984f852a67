#!/usr/bin/env bash
# Measures what a probe of a long chat costs: the real studio of the given build under its own
# Xvfb, its HTTP agent at the stand-in API of agents/tests/node/flood_fake.mjs, is sent one reply
# of <bytes> (a paragraph, 1 MB unless given) and, once the turn has ended and the studio stands
# still, "studio.state" is asked 20 times over one kept-open connection, first as a probe asks it,
# then with the messages' texts whole ("texts=full"). Prints for each the answer's size and its
# time (median and slowest) from the request to the answer's last byte.
#
# usage: scripts/chat_state_probe_in_window.sh <build dir> [<bytes>]
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
e2e_init "${1:-}" chat-state-probe
bytes=${2:-1048576}
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
e2e_copy_example
e2e_trust_project
e2e_start_flood_api
e2e_start_studio
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }
e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.modelStatus == "ready"'
e2e_ask "/hook?name=chat.send&text=$(e2e_url_encode "shape paragraph $bytes")" > /dev/null
e2e_wait_until 60 "the reply to be asked for" grep -q '"event":"finished"' "$e2e_work/fake.log"
e2e_wait_until 60 "the turn to end" chat_holds '.phase == null and .sendState == "send"'
settled() { e2e_hook studio.frames | jq -e '.scheduled == false and .tickers == 0' > /dev/null; }
e2e_wait_until 60 "the studio to stand still" settled
node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$bytes" <<'JS'
const http = require("http");
const [port, token, bytes] = process.argv.slice(2);
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const ask = (path) => new Promise((resolve, reject) => {
  const start = process.hrtime.bigint();
  const request = http.get({ host: "127.0.0.1", port, path, agent, headers: { Authorization: `Bearer ${token}` } },
    (answer) => {
      let size = 0;
      answer.on("data", (part) => { size += part.length; });
      answer.on("end", () => resolve({ size, ms: Number(process.hrtime.bigint() - start) / 1e6 }));
    });
  request.setTimeout(60000, () => request.destroy(new Error("no answer in 60 s")));
  request.on("error", reject);
});
(async () => {
  for (const [label, path] of [["probe", "/hook?name=studio.state"], ["texts=full", "/hook?name=studio.state&texts=full"]]) {
    const times = [];
    let size = 0;
    for (let i = 0; i < 20; i++) {
      const answer = await ask(path);
      times.push(answer.ms);
      size = answer.size;
    }
    times.sort((a, b) => a - b);
    console.log(`studio.state ${label} on a chat of ${bytes} bytes: ${size} bytes, ` +
                `median ${times[10].toFixed(1)} ms, slowest ${times[19].toFixed(1)} ms`);
  }
})().catch((error) => { console.log(`failed ${error.message}`); process.exit(1); });
JS
