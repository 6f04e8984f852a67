// The coding agent's transcript written fast and without end, at the rate of the argument (KB/s),
// against the studio's plug-in and the fake agent in its terminal. Printed per rate:
// - how far the chat's reading falls behind the transcript after one second (MB of the file, and
//   seconds of writing), and the loop's longest wait for a timer due every 10 ms (goal: at most
//   100 ms);
// - Stop after those two seconds: how long the chat goes on taking text (goal: 100 ms), and the
//   loop's time in the next question's send call, which reads what is left of the transcript, and
//   until the question is taken;
// - the next turn flooded the same way: whether its reply stops at the size bound with its
//   sentence, and the reply's size.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>

#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/coding_agent/claude_sidechannel_tailer.h"
#include "agents/interface/reply_bound.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/loop/timer.h"

namespace {

using namespace tovik;
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point from) { return std::chrono::duration<double, std::milli>(Clock::now() - from).count(); }

// Runs the loop until `done` holds or `limit` passes, noting the longest wait of a 10 ms timer.
bool spin(base::EventLoop& loop, const std::function<bool()>& done, double& longestWaitMs, std::chrono::seconds limit = 30s) {
  const auto deadline = Clock::now() + limit;
  while (!done()) {
    if (Clock::now() > deadline) return false;
    const auto armed = Clock::now();
    base::Timer wake(10ms, [&loop] { loop.stop(); });
    loop.run();
    longestWaitMs = std::max(longestWaitMs, millisSince(armed) - 10.0);
  }
  return true;
}

std::size_t replyBytes(const agents::ClaudeAgentPlugin& plugin) {
  const agents::AgentMessageList messages = plugin.messages();
  for (auto message = messages->rbegin(); message != messages->rend(); ++message)
    if ((*message)->role == agents::AgentMessageRole::agent) return (*message)->text.size();
  return 0;
}

std::string transcriptIn(const std::string& config) {
  for (const auto& entry : std::filesystem::recursive_directory_iterator(config + "/projects"))
    if (entry.path().extension() == ".jsonl") return entry.path().string();
  return {};
}

// Appends records of 4 KB of text to the transcript at `rate` bytes a second until stopped.
class Writer {
 public:
  Writer(std::string file, double rate) : file_(std::move(file)), rate_(rate) {
    std::string piece;
    while (piece.size() < 4096) piece += "Flood word " + std::to_string(piece.size()) + ". ";
    line_ = base::writeCompactJson(base::Json{
                {"type", "assistant"}, {"message", {{"model", "m"}, {"content", {{{"type", "text"}, {"text", piece}}}}}}}) +
            "\n";
    pieceBytes_ = piece.size();
    thread_ = std::thread([this] { run(); });
  }
  ~Writer() {
    writing_ = false;
    thread_.join();
  }
  std::size_t written() const { return written_; }

 private:
  void run() {
    const auto started = Clock::now();
    while (writing_) {
      if (std::FILE* file = std::fopen(file_.c_str(), "ab")) {
        std::fwrite(line_.data(), 1, line_.size(), file);
        std::fclose(file);
        written_ += pieceBytes_;
      }
      std::this_thread::sleep_until(started + std::chrono::duration<double>(written_ / rate_));
    }
  }
  std::string file_;
  double rate_;
  std::string line_;
  std::size_t pieceBytes_ = 0;
  std::atomic<bool> writing_{true};
  std::atomic<std::size_t> written_{0};
  std::thread thread_;
};

void BM_CodingAgentTranscriptFlood(benchmark::State& state) {
  const double rate = static_cast<double>(state.range(0)) * 1024;
  base::EventLoop loop;
  base::TempDir folder("tovik-bench-flood");
  base::makeDirectories(folder.file("config"));
  base::makeDirectories(folder.file("project"));
  base::writeFileAtomically(folder.file("project/project.json"), "{}");
  // Each turn works for a while without reading a key; the interrupt waits until then.
  base::writeFileAtomically(folder.file("scenario.json"),
                            R"({"turns": [{"steps": [{"spinner": 1}, {"delay": 4000}]},
                                          {"steps": [{"spinner": 1}, {"delay": 30000}]}]})");
  ::setenv("CLAUDE_CONFIG_DIR", folder.file("config").c_str(), 1);
  ::setenv("FAKE_CLAUDE_DUMP", folder.file("dump.jsonl").c_str(), 1);
  ::setenv("FAKE_CLAUDE_SCENARIO", folder.file("scenario.json").c_str(), 1);
  ::setenv("CLAUDE_BIN", FAKE_CODING_AGENT, 1);
  agents::ClaudeAgentPlugin plugin;
  double longestWait = 0;
  base::Future<void> initialized = plugin.initialize();
  if (!spin(loop, [&] { return initialized.isReady(); }, longestWait)) return state.SkipWithError("no start");
  base::Future<void> opened = plugin.onProjectPathChanged(folder.file("project"));
  spin(loop, [&] { return opened.isReady(); }, longestWait);
  for (auto _ : state) {
    base::Future<void> sent = plugin.sendMessage("write without end");
    if (!spin(loop, [&] { return sent.isReady() && !transcriptIn(folder.file("config")).empty(); }, longestWait))
      return state.SkipWithError("no transcript");
    const std::string transcript = transcriptIn(folder.file("config"));
    double floodWait = 0;
    double lagMb = 0;
    {
      Writer writer(transcript, rate);
      const auto began = Clock::now();
      // One second: below the size bound at every rate here.
      spin(loop, [&] { return Clock::now() - began > 1s; }, floodWait);
      const std::optional<base::FileStatus> size = base::statPath(transcript);
      lagMb = (static_cast<double>(size ? size->size : 0) - static_cast<double>(plugin.state().tailer->offset())) / (1 << 20);
      spin(loop, [&] { return Clock::now() - began > 2s; }, floodWait);
      // Stop, and the chat's last growth after it while the writer goes on for a second.
      const auto stopped = Clock::now();
      base::Future<void> cancelled = plugin.cancelMessage();
      spin(loop, [&] { return cancelled.isReady(); }, floodWait);
      std::size_t kept = replyBytes(plugin);
      double lastGrowthMs = 0;
      spin(loop, [&] {
        if (const std::size_t now = replyBytes(plugin); now != kept) {
          kept = now;
          lastGrowthMs = millisSince(stopped);
        }
        return millisSince(stopped) > 1000;
      }, floodWait);
      state.counters["stop_to_last_text_ms"] = lastGrowthMs;
    }
    state.counters["behind_after_1s_MB"] = lagMb;
    state.counters["behind_after_1s_s"] = lagMb * (1 << 20) / rate;
    state.counters["flood_longest_loop_wait_ms"] = floodWait;
    // The next question: its start reads what is left of the stopped turn's transcript.
    if (!spin(loop, [&] { return !plugin.state().turnInProgress; }, longestWait)) return state.SkipWithError("no stop");
    double nextWait = 0;
    const auto asked = Clock::now();
    base::Future<void> next = plugin.sendMessage("next question");
    state.counters["next_question_call_ms"] = millisSince(asked);
    if (!spin(loop, [&] { return next.isReady(); }, nextWait, 60s)) return state.SkipWithError("next not taken");
    state.counters["next_question_taken_ms"] = millisSince(asked);
    state.counters["next_question_longest_loop_wait_ms"] = nextWait;
    // The next turn flooded to its bound.
    double boundWait = 0;
    {
      Writer writer(transcript, rate);
      const auto began = Clock::now();
      const bool bounded = spin(loop, [&] {
        const agents::AgentMessageList messages = plugin.messages();
        return messages->back()->text.str().find("passed 4 MB") != std::string::npos ||
               Clock::now() - began > 20s;
      }, boundWait);
      const std::string last = plugin.messages()->back()->text.str();
      state.counters["bound_sentence_shown"] = bounded && last.find("passed 4 MB") != std::string::npos ? 1 : 0;
      state.counters["bound_reply_MB"] = static_cast<double>(last.size()) / (1 << 20);
      state.counters["bound_after_s"] = millisSince(began) / 1000;
      state.counters["bound_longest_loop_wait_ms"] = boundWait;
    }
  }
  base::Future<void> disposed = plugin.dispose();
  spin(loop, [&] { return disposed.isReady(); }, longestWait);
}
BENCHMARK(BM_CodingAgentTranscriptFlood)->Arg(1024)->Arg(2560)->Arg(5120)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
