#include <benchmark/benchmark.h>

#include <cstdlib>
#include <sstream>
#include <string>

#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "base/process/run_process.h"
#include "editor/core/debug/debug_control_server.h"
#include "editor/core/edit/tovik_structural_edit.h"

namespace {

// About 5,000 lines: sections of a column, each a row of texts with a style block.
std::string fiveThousandLineDocument() {
  std::string text = "Column\n";
  for (int section = 0; section < 1000; ++section) {
    text += "  Row spacing:8\n";
    text += "    Text \"item " + std::to_string(section) + "\" size:14\n";
    text += "      #style color:\"#112233\"\n";
    text += "    Text b\n";
    text += "  // section " + std::to_string(section) + "\n";
  }
  return text;
}

// Goal: 20 ms or less per edit on 5,000 lines, the re-read check included.
void BM_SetParamOnFiveThousandLines(benchmark::State& state) {
  const std::string text = fiveThousandLineDocument();
  const auto offset = static_cast<std::int64_t>(text.find("Text \"item 500\""));
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::editor::TovikStructuralEdit::setParam(text, offset, {"#style", "color"}, "red"));
  }
}
BENCHMARK(BM_SetParamOnFiveThousandLines)->Unit(benchmark::kMillisecond);

void BM_ReparentOnFiveThousandLines(benchmark::State& state) {
  const std::string text = fiveThousandLineDocument();
  const auto moved = static_cast<std::int64_t>(text.find("Text \"item 10\""));
  const auto parent = static_cast<std::int64_t>(text.find("  Row", text.find("item 900")) + 2);
  for (auto _ : state) {
    benchmark::DoNotOptimize(tovik::editor::TovikStructuralEdit::reparent(text, 1, parent, moved));
  }
}
BENCHMARK(BM_ReparentOnFiveThousandLines)->Unit(benchmark::kMillisecond);

// Goal: "/tap" answered on loopback in 2 ms or less. An iteration is one curl run of 20 requests,
// each on a fresh connection; the counter "answer_ms" is curl's own measure of each request, from
// the connection being made to the first byte of the answer, so curl's start is not in it.
void debugControlRequests(benchmark::State& state, const std::string& target) {
  base::EventLoop loop;
  base::TempDir home("bench-debug-home");
  ::setenv("HOME", home.path().c_str(), 1);
  ::setenv("TOVIK_DEBUG_CONTROL", "1", 1);
  tovik::editor::DebugControlServer server(loop);
  server.start().get();
  auto access = base::parseJson(base::readFile(home.file(".tovik/debug-control.json")));
  std::string url = "http://127.0.0.1:" + std::to_string(access["port"].get<int>());
  std::vector<std::string> arguments{"-s", "-o", "/dev/null", "-w", "%{time_connect} %{time_starttransfer}\\n", "-H",
                                     "Authorization: Bearer " + access["token"].get<std::string>()};
  for (int i = 0; i < 20; ++i) arguments.push_back(url + target);
  double answerSeconds = 0;
  std::int64_t answers = 0;
  for (auto _ : state) {
    auto run = base::runProcess({"curl", arguments}, std::chrono::seconds(30));
    bool done = false;
    (void)run.then([&](const base::ProcessResult&) {
      done = true;
      loop.stop();
    });
    if (!done) loop.run();
    std::istringstream lines(run.get().standardOutput);
    double connected = 0;
    double firstByte = 0;
    while (lines >> connected >> firstByte) {
      answerSeconds += firstByte - connected;
      ++answers;
    }
  }
  state.SetItemsProcessed(state.iterations() * 20);
  state.counters["answer_ms"] = answers ? 1000 * answerSeconds / static_cast<double>(answers) : 0;
  server.stop().get();
  ::unsetenv("TOVIK_DEBUG_CONTROL");
}

void BM_DebugTapOnLoopback(benchmark::State& state) { debugControlRequests(state, "/tap?x=1&y=1"); }
BENCHMARK(BM_DebugTapOnLoopback)->Unit(benchmark::kMillisecond);

void BM_DebugNotFoundOnLoopback(benchmark::State& state) { debugControlRequests(state, "/nothing"); }
BENCHMARK(BM_DebugNotFoundOnLoopback)->Unit(benchmark::kMillisecond);

}  // namespace
