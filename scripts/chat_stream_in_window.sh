#!/usr/bin/env bash
# Measures replies streamed into the real studio's chat as a user meets them: the program of the
# given build under its own Xvfb, its HTTP agent at the stand-in API of agents/tests/node/
# flood_fake.mjs, which sends each reply in 4 KB deltas at 1 MB/s, or slower for a short one, so
# that every stream lasts a second at least and a typist's letters fall inside it. For each
# <label>=<shape>:<bytes> (shapes: paragraph, mixed, table, images, fence) the studio starts
# afresh, the reply is asked for through "chat.send", and while it streams and for two seconds
# after its end (longer while the memory still grows):
# - the debug server is asked "studio.frames" every 25 ms over one kept-open connection: the
#   slowest answer is the longest the studio's loop was held (a frame that long holds it too),
#   and the slowest of those that ended within half a second of the turn's end (the hook that
#   sent the question answering) is the hold at that end;
# - from the reply's first delta to the turn's end a letter is typed into the composer every
#   1/24 of the stream's length (xdotool), each timed from the press to the studio's first frame
#   drawn after taking it in; only letters pressed while the reply streams are counted;
# - the studio's interface thread's CPU time (/proc/<pid>/schedstat) is read by the stand-in as it
#   writes the reply's first delta and each tenth of it: its cost per delta over the first and the
#   last tenth (the question's own sending and its tiles, some 18 ms, are before the first);
# - its resident memory, before the reply and at its largest, sampled until it has stopped growing
#   (the chat shows a long reply over some seconds after it came).
# Prints one line per reply:
#   "<label>: slowest answer N ms, at the end N ms, answer p99 N ms, letter p99 N ms over N, per delta first N ms last N ms,
#    memory growth N MB for N MB, stream N ms"
#
# usage: scripts/chat_stream_in_window.sh <build dir> <label>=<shape>:<bytes>...
set -euo pipefail
source "$(dirname "$0")/../app/tests/e2e/lib.sh"
e2e_init "${1:-}" chat-stream
shift
[ "$#" -gt 0 ] || e2e_fail "no reply to measure"
e2e_start_xvfb 1280x800
unset LANGUAGE LC_ALL LC_MESSAGES
export LANG=en_US.UTF-8
e2e_copy_example
e2e_trust_project
e2e_start_flood_api
chat_holds() { e2e_state | jq -e ".chat | $1" > /dev/null; }

for run in "$@"; do
  label=${run%%=*} spec=${run#*=}
  shape=${spec%%:*} bytes=${spec#*:}
  : > "$e2e_work/fake.log"
  e2e_start_studio
  echo "$e2e_studio_pid" > "$e2e_work/fake.log.pid"
  e2e_wait_until 30 "the chat to show the ready HTTP agent" chat_holds '.modelStatus == "ready"'
  e2e_click_keyed chat.composer
  # 1 MB/s, or slower for a reply that would stream for less than a second at that rate.
  rate=$(( bytes < 1000000 ? bytes : 1000000 ))
  node - "$(jq -r .port "$e2e_access")" "$(jq -r .token "$e2e_access")" "$e2e_window" "$e2e_studio_pid" \
    "$e2e_work/fake.log" "$label" "shape $shape $bytes $rate" "$bytes" "$rate" <<'JS' || e2e_fail "the run of $label failed"
const http = require("http");
const fs = require("fs");
const { spawn } = require("child_process");
const [port, token, window, pid, fakeLog, label, question, bytesWord, rateWord] = process.argv.slice(2);
const bytes = Number(bytesWord);
// The letters a stream of the planned length holds, one every 24th of it.
const letterEveryMs = (bytes / Number(rateWord)) * 1000 / 24;
const now = () => Number(process.hrtime.bigint() / 1000n) / 1000;
const pause = (ms) => new Promise((done) => setTimeout(done, ms));
const agent = new http.Agent({ keepAlive: true, maxSockets: 1 });
const ask = (path, through = agent) => new Promise((resolve, reject) => {
  const request = http.get({ host: "127.0.0.1", port, path, agent: through, headers: { Authorization: `Bearer ${token}` } },
                           (answer) => { let body = ""; answer.on("data", (c) => (body += c)); answer.on("end", () => resolve(body)); });
  request.on("error", reject);
});
const residentMb = () => Number(/VmRSS:\s+(\d+)/.exec(fs.readFileSync(`/proc/${pid}/status`, "utf8"))[1]) / 1024;
// The interface thread's CPU time in milliseconds.
const uiCpuMs = () => Number(fs.readFileSync(`/proc/${pid}/task/${pid}/schedstat`, "utf8").split(" ")[0]) / 1e6;
const tenths = () => fs.readFileSync(fakeLog, "utf8").split("\n").filter(Boolean).map((line) => JSON.parse(line))
  .filter((entry) => entry.event === "progress");
const xdotool = spawn("xdotool", ["-"], { stdio: ["pipe", "ignore", "inherit"] });
const percentile = (list, p) => { const s = [...list].sort((a, b) => a - b); return s.length ? s[Math.min(s.length - 1, Math.ceil((s.length * p) / 100) - 1)] : NaN; };
(async () => {
  await pause(1500);
  const before = residentMb();
  let peak = before, mark = before, markAt = now(), done = false, endedAt = null;
  const answers = [], endings = [], letters = [], stages = [], cpuAt = {};
  // When the stand-in wrote the reply's first delta; the turn's end is endedAt.
  let streamedAt = null;
  // Asked on a connection of its own: the hook answers when the turn ends.
  ask(`/hook?name=chat.send&text=${encodeURIComponent(question)}`, new http.Agent()).then(() => { endedAt = now(); });
  const sampler = setInterval(() => {
    const resident = residentMb();
    peak = Math.max(peak, resident);
    // A megabyte past the last mark counts as growth: the studio may still be showing the reply.
    if (resident > mark + 1) [mark, markAt] = [resident, now()];
    for (const entry of tenths()) if (!(entry.tenth in cpuAt)) cpuAt[entry.tenth] = entry.cpu ?? uiCpuMs();
  }, 20);
  // The typist starts with the stream, so the stream's start is looked for more often than the sampler looks.
  const streamStarts = (async () => {
    while (streamedAt === null && !done) {
      if (tenths().some((entry) => entry.tenth === 0)) streamedAt = now();
      else await pause(2);
    }
  })();
  const poller = (async () => {
    while (!done) {
      const start = now();
      await ask("/hook?name=studio.frames");
      answers.push(now() - start);
      endings.push(now());
      await pause(25);
    }
  })();
  // Letters typed after the turn's end would measure an idle studio: the typist stops there.
  const typist = (async () => {
    await streamStarts;
    while (!done && endedAt === null) {
      const start = now();
      xdotool.stdin.write(`key --window ${window} x\n`);
      for (let tries = 0; tries < 2000 && !done; ++tries) {
        const frames = JSON.parse(await ask("/hook?name=studio.frames"));
        if (frames.keyPressedAt / 1000 > start && frames.keyShownAt !== null && frames.keyShownAt >= frames.keyPressedAt) {
          letters.push(frames.keyShownAt / 1000 - start);
          if (frames.keyFrameStartedAt != null)
            stages.push([frames.keyPressedAt / 1000 - start, (frames.keyFrameStartedAt - frames.keyPressedAt) / 1000,
                         (frames.keyFrameBuildStartedAt - frames.keyFrameStartedAt) / 1000,
                         (frames.keyShownAt - frames.keyFrameBuildStartedAt) / 1000]);
          break;
        }
        await pause(2);
      }
      await pause(Math.max(0, letterEveryMs - (now() - start)));
    }
  })();
  // Two seconds past the end, and on until the memory has stopped growing for two (at most a
  // minute): the chat shows a long reply some seconds after it came, and holds its views then.
  while (endedAt === null || now() - endedAt < 2000 || (now() - markAt < 2000 && now() - endedAt < 60000))
    await pause(50);
  done = true;
  await Promise.all([poller, typist, streamStarts]);
  clearInterval(sampler);
  const deltas = bytes / 10 / 4096;
  const first = (cpuAt[1] - cpuAt[0]) / deltas, last = (cpuAt[10] - cpuAt[9]) / deltas;
  const atEnd = Math.max(0, ...answers.filter((_, i) => Math.abs(endings[i] - endedAt) <= 500));
  console.log(`${label}: slowest answer ${Math.max(...answers).toFixed(1)} ms, at the end ${atEnd.toFixed(1)} ms, answer p99 ${percentile(answers, 99).toFixed(1)} ms, ` +
              `letter p99 ${percentile(letters, 99).toFixed(1)} ms over ${letters.length}, ` +
              `per delta first ${first.toFixed(2)} ms last ${last.toFixed(2)} ms, ` +
              `memory growth ${(peak - before).toFixed(0)} MB for ${(bytes / 1048576).toFixed(2)} MB, ` +
              `stream ${streamedAt === null ? NaN : (endedAt - streamedAt).toFixed(0)} ms`);
  // Where a letter's time went: to the studio taking the key in (a frame or other work under way),
  // waiting for its frame, that frame's run of the loop's ready work, and its build and paint.
  if (stages.length) {
    const column = (i) => stages.map((stage) => stage[i]);
    const both = (i) => `${percentile(column(i), 50).toFixed(1)}/${percentile(column(i), 99).toFixed(1)}`;
    console.log(`${label} letters p50/p99: taken in ${both(0)} ms, to its frame ${both(1)} ms, ready work ${both(2)} ms, ` +
                `build and paint ${both(3)} ms`);
  }
  agent.destroy();
  xdotool.stdin.end();
  process.exit(0);
})().catch((error) => { console.error(error.stack); process.exit(1); });
JS
  e2e_stop_studio
done
