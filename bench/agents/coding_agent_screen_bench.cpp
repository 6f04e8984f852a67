// The coding agent's screen: how fast agent output goes into the screen model (goal: at least
// 20 MB/s), and what all screen readers cost on a full 50 × 400 screen (goal: 0.5 ms per chunk).
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "agents/coding_agent/claude_transcript_parser.h"
#include "agents/coding_agent/screen_readers.h"
#include "agents/coding_agent/startup_dialogs.h"
#include "agents/coding_agent/terminal_screen.h"
#include "agents/coding_agent/transcript_replay.h"

namespace {

// One redraw as the agent makes it: clear, answers with colours, the input box and footer.
std::string agentRedraw(int answers) {
  // ESC[2J clears but leaves the cursor where it was; ESC[H takes it to the top left, so each
  // redraw starts there instead of running on below the last.
  std::string bytes = "\x1b[2J\x1b[H";
  for (int i = 0; i < answers; ++i) {
    // The modulo keeps the colour inside the 256-colour palette for larger counts: answer 203 gets
    // colour 3.
    bytes += "\x1b[38;5;" + std::to_string(i % 200) + "m⏺\x1b[0m The layout uses a column with " + std::to_string(i) +
             " rows and a header; every row keeps its padding.\r\n";
  }
  bytes += "✻ Thinking… (12s · esc to interrupt)\r\n";
  bytes += "────────────────────────────────────────────\r\n❯ make the title blue\r\n";
  bytes += "────────────────────────────────────────────\r\n  ⏵⏵ auto mode on (shift+tab to cycle)\r\n";
  return bytes;
}

void BM_ScreenWrites(benchmark::State& state) {
  const std::string redraw = agentRedraw(40);
  // One screen serves the whole loop, so from the second iteration on each write replaces a drawn
  // screen.
  tovik::agents::TerminalScreen screen;
  for (auto _ : state) {
    screen.write(redraw);
    benchmark::DoNotOptimize(screen.cursorRow());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * redraw.size()));
}
BENCHMARK(BM_ScreenWrites);

void BM_AllReadersPerChunk(benchmark::State& state) {
  tovik::agents::TerminalScreen screen(50, 400);
  // 44 answers and the five lines below them make 49, each closed by a line break, so the cursor
  // ends on row 50 and nothing scrolls off.
  screen.write(agentRedraw(44));
  for (auto _ : state) {
    // Taken inside the loop, so the cost of getting the lines counts along with that of the
    // readers, which share this one list.
    const std::vector<std::string> current = screen.lines();
    benchmark::DoNotOptimize(tovik::agents::screenIsWorking(current));
    benchmark::DoNotOptimize(tovik::agents::extractInputLine(current));
    benchmark::DoNotOptimize(tovik::agents::extractStatus(current));
    benchmark::DoNotOptimize(tovik::agents::extractPermissionMode(current));
    benchmark::DoNotOptimize(tovik::agents::extractAssistantText(current));
    benchmark::DoNotOptimize(tovik::agents::isSubmitPrompt(current));
    benchmark::DoNotOptimize(tovik::agents::modeUnavailableForModel(current));
  }
}
BENCHMARK(BM_AllReadersPerChunk)->Unit(benchmark::kMillisecond);

void BM_ReplayTenMegabytes(benchmark::State& state) {
  std::string transcript;
  int turn = 0;
  // Whole turns are added, so the text ends a little past 10,485,760 bytes and not in the middle
  // of a turn.
  while (transcript.size() < 10u * 1024 * 1024) {
    transcript += R"({"type":"user","message":{"content":"question )" + std::to_string(turn) + "\"}}\n";
    // A raw literal would keep a backslash and an n as two characters, so the line break comes
    // from an ordinary literal joined to it.
    transcript += R"({"type":"assistant","message":{"content":[{"type":"text","text":")" + std::string(400, 'a') +
                  R"("},{"type":"tool_use","id":"t)" + std::to_string(turn) +
                  R"(","name":"Read","input":{"path":"a"}}]}})" "\n";
    // The result repeats the id of the call above, which pairs the two: t7 in both for turn 7.
    transcript += R"({"type":"user","message":{"content":[{"type":"tool_result","tool_use_id":"t)" +
                  std::to_string(turn) + R"(","content":"ok"}]}})" "\n";
    transcript += R"({"type":"assistant","message":{"content":[],"stop_reason":"end_turn","usage":{"output_tokens":3}}})" "\n";
    ++turn;
  }
  for (auto _ : state) benchmark::DoNotOptimize(tovik::agents::reduceReplay(transcript, std::nullopt));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * transcript.size()));
}
BENCHMARK(BM_ReplayTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
