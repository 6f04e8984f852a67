// Replies streamed into the real studio's chat (X server, SDL, the shipped interface, the HTTP
// agent at the stand-in API of agents/tests/node/flood_fake.mjs), each in 4 KB deltas at 1 MB/s
// (the short ones over a second): a paragraph of 1 MB, a mixed reply of 1 MB (headings, code,
// lists, a few tables), a table of 2,000 columns of 200 KB, 120 KB of "![[]()" and an unclosed
// fence of 1 MB (scripts/chat_stream_in_window.sh). For each: the slowest answer of the debug
// server polled every 25 ms (goal: at most 50 ms, a frame's budget), letters typed into the
// composer while the reply streams, 24 over its length, to their frames (goal: p99 at most 33 ms;
// how many were typed is the counter "letters"), the interface thread's CPU per delta over the
// first and the last tenth of the reply (goal: the last within 1.5 times the first), and the
// memory growth (goal: at most 4 times the reply plus 50 MB).
// With TOVIK_BENCH_PEER_BUILD naming another build folder (today's main), the same figures of
// that build's studio stand beside them, prefixed "peer_".
#include <benchmark/benchmark.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

struct Reply {
  const char* label;
  const char* shape;
  int bytes;
};

constexpr Reply kReplies[] = {
    {"paragraph", "paragraph", 1 << 20}, {"mixed", "mixed", 1 << 20},   {"table", "table", 200 * 1024},
    {"images", "images", 120 * 1024},    {"fence", "fence", 1 << 20},
};

struct Figures {
  double slowest = 0, answerP99 = 0, letterP99 = 0, first = 0, last = 0, growth = 0, replyMb = 0;
  int letters = 0;
};

std::string runScript(const std::filesystem::path& buildDir, const std::string& runs) {
  const std::string command = "DISPLAY= WAYLAND_DISPLAY= " + std::string(TOVIK_SOURCE_DIR) +
                              "/scripts/chat_stream_in_window.sh " + buildDir.string() + " " + runs + " 2>&1";
  std::string output;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::array<char, 4096> chunk{};
    while (std::fgets(chunk.data(), int(chunk.size()), pipe)) output += chunk.data();
    pclose(pipe);
  }
  return output;
}

bool figuresOf(const std::string& output, const std::string& label, Figures& figures) {
  const std::size_t at = output.find(label + ": slowest answer ");
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + label.size(),
                     ": slowest answer %lf ms, at the end %*f ms, answer p99 %lf ms, letter p99 %lf ms over %d, per delta first %lf ms "
                     "last %lf ms, memory growth %lf MB for %lf MB",
                     &figures.slowest, &figures.answerP99, &figures.letterP99, &figures.letters, &figures.first,
                     &figures.last, &figures.growth, &figures.replyMb) == 8;
}

void report(benchmark::State& state, const std::string& prefix, const Figures& figures) {
  state.counters[prefix + "slowest_answer_ms"] = figures.slowest;
  state.counters[prefix + "answer_p99_ms"] = figures.answerP99;
  state.counters[prefix + "letter_p99_ms"] = figures.letterP99;
  state.counters[prefix + "letters"] = figures.letters;
  state.counters[prefix + "per_delta_first_ms"] = figures.first;
  state.counters[prefix + "per_delta_last_ms"] = figures.last;
  state.counters[prefix + "last_to_first"] = figures.first > 0 ? figures.last / figures.first : 0;
  state.counters[prefix + "memory_growth_MB"] = figures.growth;
}

void BM_StudioChatStream(benchmark::State& state) {
  const Reply& reply = kReplies[state.range(0)];
  state.SetLabel(reply.label);
  const std::filesystem::path ownBuild = std::filesystem::read_symlink("/proc/self/exe").parent_path().parent_path();
  const std::string run = std::string(reply.label) + "=" + reply.shape + ":" + std::to_string(reply.bytes);
  for (auto _ : state) {
    Figures own;
    const std::string output = runScript(ownBuild, run);
    if (!figuresOf(output, reply.label, own)) {
      state.SkipWithError(("the window run failed:\n" + output.substr(output.size() > 3000 ? output.size() - 3000 : 0)).c_str());
      return;
    }
    report(state, "", own);
    state.counters["reply_MB"] = own.replyMb;
    state.counters["goal_slowest_answer_ms"] = 50;
    state.counters["goal_letter_p99_ms"] = 33;
    state.counters["goal_last_to_first"] = 1.5;
    state.counters["goal_memory_growth_MB"] = 4 * own.replyMb + 50;
    if (const char* peer = std::getenv("TOVIK_BENCH_PEER_BUILD"); peer && *peer) {
      Figures theirs;
      if (figuresOf(runScript(peer, run), reply.label, theirs)) report(state, "peer_", theirs);
    }
  }
}
BENCHMARK(BM_StudioChatStream)->DenseRange(0, 4)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
