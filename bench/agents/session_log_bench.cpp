/*
 * Writes 200 conversation logs to a temporary folder before timing, then peeks them all on each
 * iteration and sums their message counts, so the reading is measured and the writing is not.
 */
#include <benchmark/benchmark.h>

#include <string>

#include "agents/http/session_log.h"
#include "base/files/temp_dir.h"

namespace tovik::agents {
namespace {

// The session list of a project with 200 conversations of 40 messages each, every log peeked
// (goal: at most 50 ms for all 200).
void BM_PeekTwoHundredSessionLogs(benchmark::State& state) {
  base::TempDir folder{"tovik-session-bench"};
  std::vector<std::string> files;
  for (int i = 0; i < 200; ++i) {
    const std::string file = folder.file("sessions/ds_" + std::to_string(i) + ".jsonl");
    // Each log object is gone before the next is created and before the first peek.
    SessionLog log =
        SessionLog::create(file, "2026-01-01T00:00:00.000Z", "ds_" + std::to_string(i), "deepseek-v4-flash");
    for (int m = 0; m < 10; ++m) {
      log.appendMessage(
          UserMessage{"Please make the header of main.tovik blue, message " + std::to_string(m)});
      log.appendMessage(AssistantMessage{
          std::nullopt,
          "thinking about it",
          {ToolCall{"c" + std::to_string(m), "read_file", "{\"path\":\"tovik/main.tovik\"}"}}});
      // Answers the call above through the shared id, c3 in both for m = 3. With the question and
      // two assistant messages that is four a round, 40 in ten rounds.
      log.appendMessage(ToolMessage{"c" + std::to_string(m), std::string(600, 'x')});
      log.appendMessage(AssistantMessage{"Done: the header is blue now.", std::nullopt, {}});
    }
    files.push_back(file);
  }
  for (auto _ : state) {
    int messages = 0;
    for (const std::string& file : files) messages += SessionLog::peek(file)->messageCount;
    benchmark::DoNotOptimize(messages);
  }
}
BENCHMARK(BM_PeekTwoHundredSessionLogs)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tovik::agents
