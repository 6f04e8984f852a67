// A chat reply is drawn on the interface thread, so replies made to be expensive are measured
// through the chat's own text view, laid out and painted once in a headless window:
// - a display formula of 500 KB (goal: at most 5 s and a peak of at most 300 MB; run first, so
//   the process's peak is its own);
// - \sqrt nested 10,000 times (goal: well under a second: the nesting is bounded, the cost linear);
// - 800 KB of "$ " on one line, and a price list of 1.5 MB (goal: at most 2 s each);
// - a paragraph of 256 KB full of table delimiter rows, as the chat's fuzz target found it (goal:
//   at most 1 s; the reader's table scan rereads the paragraph at each such row).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "agent_chat/blocks/text_block_widget.h"
#include "agents/interface/agent_message_block.h"
#include "base/loop/event_loop.h"
#include "base/loop/fake_clock.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/theme/theme.h"
#include "quillon/views/binding.h"

namespace tovik::agent_chat {
namespace {

std::string repeat(const std::string& piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

double peakMegabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  return 0;
}

void drawReply(benchmark::State& state, const std::string& text) {
  for (auto _ : state) {
    base::FakeClock clock;
    base::EventLoop loop{clock};
    quillon::WidgetsQuillonBinding binding{&loop};
    quillon::HeadlessHost host{{480, 800}};
    auto block = std::make_shared<agents::AgentTextBlock>("reply", text, false);
    host.render(quillon::makeView<quillon::Theme>(project::TovikEditorTheme::dark().toThemeData(),
                                                  std::make_shared<TextBlockWidget>(block)));
    loop.runUntilIdle();
    host.pump();
  }
  state.counters["bytes"] = static_cast<double>(text.size());
  state.counters["peak_mb"] = peakMegabytes();
}

void BM_DisplayFormulaOf500Kilobytes(benchmark::State& state) {
  drawReply(state, "$$" + repeat("x_1+\\alpha ", 500 * 1024 / 11) + "$$");
}
BENCHMARK(BM_DisplayFormulaOf500Kilobytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TenThousandNestedRoots(benchmark::State& state) {
  drawReply(state, "$$" + repeat("\\sqrt", 10000) + "x$$");
}
BENCHMARK(BM_TenThousandNestedRoots)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_DollarsOf800Kilobytes(benchmark::State& state) { drawReply(state, repeat("$ ", 400 * 1024)); }
BENCHMARK(BM_DollarsOf800Kilobytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_PriceListOf1500Kilobytes(benchmark::State& state) {
  drawReply(state, repeat("A pen costs $5 and a book $12, or $7.50 each for ten.\n", 1500 * 1024 / 54));
}
BENCHMARK(BM_PriceListOf1500Kilobytes)->Unit(benchmark::kMillisecond)->Iterations(1);

void BM_TableRowsUnderALongParagraphOf256Kilobytes(benchmark::State& state) {
  std::ifstream found(std::string(TOVIK_SOURCE_DIR) +
                      "/agent_chat/tests/data/fuzz_findings/table_rows_under_a_long_paragraph");
  std::string piece((std::istreambuf_iterator<char>(found)), std::istreambuf_iterator<char>());
  std::erase(piece, '\x1f');
  drawReply(state, repeat(piece, 256 * 1024 / std::max<std::size_t>(piece.size(), 1)));
}
BENCHMARK(BM_TableRowsUnderALongParagraphOf256Kilobytes)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace tovik::agent_chat
