// Control+End and Control+Home on a 10,000-line document, in the real studio window: from the
// key press through the X server to the first frame the window shows after it, and to the X
// server's own pixels of the code editor changing, beside the same jump in the studio's shell
// under the headless host in the same run (the caret moved, one frame pumped).
// Goal: p99 at most 16 ms through the window, on the X server's pixels.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "bench/editor/bench_shipped_interface.h"
#include "bench/editor/studio_bench_world.h"
#include "bench/editor/window_script_run.h"
#include "bench/language/screen_document.h"

namespace {

constexpr int kDocumentLines = 10'000;

// A valid document of exactly kDocumentLines lines: the language benchmarks' screens.
std::string caretJumpDocument() {
  const std::string screens = tovik::bench::generateScreenDocument(kDocumentLines * 40);
  std::string text = "Container color: \"#FF0A0B0C\"\n  Text \"Caret document shown\"\n";
  int lines = 2;
  for (std::size_t at = 0; lines < kDocumentLines && at < screens.size(); ++lines) {
    const std::size_t end = screens.find('\n', at);
    text += screens.substr(at, end - at + 1);
    at = end + 1;
  }
  return text;
}

std::string caretJumpWindowRun(const std::string& documentPath) {
  return tovik::bench::runWindowScript("scripts/caret_jump_in_window.sh", documentPath + " 200");
}

struct WindowFigures {
  double p50 = 0, p99 = 0, studioP50 = 0, studioP99 = 0, pixelsP50 = 0, pixelsP99 = 0;
};

bool readWindowFigures(const std::string& output, WindowFigures& figures) {
  // The script's last line: "caret jump through the window: p50 N ms, p99 N ms; from the studio
  // taking the key in: p50 N ms, p99 N ms over N rounds".
  const std::string label = "caret jump through the window: ";
  const std::size_t at = output.find(label);
  if (at == std::string::npos) return false;
  const std::string pixels = "caret jump on the X server's pixels: ";
  const std::size_t pixelsAt = output.find(pixels);
  return std::sscanf(output.c_str() + at + label.size(),
                     "p50 %lf ms, p99 %lf ms; from the studio taking the key in: p50 %lf ms, p99 %lf ms",
                     &figures.p50, &figures.p99, &figures.studioP50, &figures.studioP99) == 4 &&
         pixelsAt != std::string::npos &&
         std::sscanf(output.c_str() + pixelsAt + pixels.size(), "p50 %lf ms, p99 %lf ms", &figures.pixelsP50,
                     &figures.pixelsP99) == 2;
}

// The same jumps in the studio's shell under the headless host: the caret set, one frame pumped.
std::vector<double> headlessJumps(const std::string& document, int rounds) {
  tovik::editor::StudioBenchCodeEditor editor({"tovik/main.tovik", document});
  const std::shared_ptr<tovik::editor::EditorDocument> shown = editor.document();
  std::vector<double> figures;
  if (!shown) return figures;
  for (int round = 1; round <= rounds; ++round) {
    const auto start = std::chrono::steady_clock::now();
    round % 2 == 1 ? shown->moveCursorToDocEnd(false) : shown->moveCursorToDocStart(false);
    editor.host.pump();
    figures.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    editor.betweenKeys();
  }
  std::sort(figures.begin(), figures.end());
  return figures;
}

double percentileOf(const std::vector<double>& sorted, std::size_t percent) {
  return sorted[std::min(sorted.size() - 1, sorted.size() * percent / 100)];
}

void BM_StudioCaretJumpInWindow(benchmark::State& state) {
  if (!tovik::editor::benchHasShippedInterface(state)) return;
  const std::string document = caretJumpDocument();
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovik-caret-jump-" + std::to_string(::getpid()) + ".tovik");
  std::ofstream(path) << document;
  for (auto _ : state) {
    const std::string output = caretJumpWindowRun(path);
    WindowFigures window;
    if (!readWindowFigures(output, window)) {
      std::filesystem::remove(path);
      const std::size_t tail = output.size() > 3000 ? output.size() - 3000 : 0;
      state.SkipWithError(("the window run failed:\n" + output.substr(tail)).c_str());
      return;
    }
    const std::vector<double> headless = headlessJumps(document, 200);
    if (headless.empty()) {
      std::filesystem::remove(path);
      state.SkipWithError("the headless studio did not open the document");
      return;
    }
    state.counters["window_p50_ms"] = window.p50;
    state.counters["window_p99_ms"] = window.p99;
    state.counters["x_pixels_p50_ms"] = window.pixelsP50;
    state.counters["x_pixels_p99_ms"] = window.pixelsP99;
    state.counters["window_goal_p99_ms"] = 16;
    state.counters["from_key_taken_p50_ms"] = window.studioP50;
    state.counters["from_key_taken_p99_ms"] = window.studioP99;
    state.counters["headless_p50_ms"] = percentileOf(headless, 50);
    state.counters["headless_p99_ms"] = percentileOf(headless, 99);
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_StudioCaretJumpInWindow)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
