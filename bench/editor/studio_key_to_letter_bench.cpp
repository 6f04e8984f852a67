// A letter typed into a 5 MB entry document in the real studio window (X server, SDL, the code
// editor with the shipped interface, the preview beside it), to the editor's caret line showing it
// with its frame drawn: on the line of the root element that wraps the whole document, on the
// line of the element that wraps nearly all of it, and on leaf lines spread through the document;
// five letters at each place at a typist's pace, so the work each letter starts meets the next.
// Goal: p99 at most 50 ms on any line.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "bench/editor/window_script_run.h"
#include "bench/editor/wrapped_screen_document.h"

namespace {

// Places per group; the script types five letters at each.
constexpr int kKeyToLetterRounds = 8;

std::string keyToLetterRun(const std::string& documentPath, const std::string& groups) {
  return tovik::bench::runWindowScript("scripts/key_to_letter_in_window.sh", documentPath + " " + groups);
}

// "LABEL=LINE:COLUMN,..." with the same place `rounds` times.
std::string keyToLetterGroup(const std::string& label, int line, int column, int rounds) {
  std::string group = label + "=";
  for (int i = 0; i < rounds; ++i) group += (i ? "," : "") + std::to_string(line + 1) + ":" + std::to_string(column);
  return group;
}

// The script's line: "<label>: key to letter p50 N ms, p99 N ms over N rounds".
bool keyToLetterFigures(const std::string& output, const std::string& label, double& p50, double& p99) {
  const std::string head = label + ": key to letter p50 ";
  const std::size_t at = output.find(head);
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + head.size(), "%lf ms, p99 %lf ms", &p50, &p99) == 2;
}


void BM_StudioKeyToLetterIn5MBDocument(benchmark::State& state) {
  const std::string document = tovik::bench::wrappedScreenDocument(tovik::bench::kScreenDocumentBytes);
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovik-key-to-letter-" + std::to_string(::getpid()) + ".tovik");
  std::ofstream(path) << document;
  const int lines = static_cast<int>(std::count(document.begin(), document.end(), '\n'));
  // Leaf lines: the last line of a screen ("        Text $title", after "Te"), spread through the
  // document; the screens start on the fifth line, twelve lines each.
  const int screens = (lines - 4) / 12;
  std::string leaves = "leaf=";
  for (int i = 0; i < kKeyToLetterRounds; ++i) {
    const int leafLine = 4 + 12 * (screens * (2 * i + 1) / (2 * kKeyToLetterRounds)) + 11;
    leaves += (i ? "," : "") + std::to_string(leafLine + 1) + ":11";
  }
  const std::string groups =
      keyToLetterGroup("root", tovik::bench::kWrappedDocumentRootLine, 4, kKeyToLetterRounds) + " " +
      keyToLetterGroup("wrapper", tovik::bench::kWrappedDocumentWrapperLine, 6, kKeyToLetterRounds) + " " + leaves;
  for (auto _ : state) {
    const std::string output = keyToLetterRun(path, groups);
    double figures[3][2] = {};
    const char* labels[3] = {"root", "wrapper", "leaf"};
    for (int i = 0; i < 3; ++i) {
      if (!keyToLetterFigures(output, labels[i], figures[i][0], figures[i][1])) {
        std::filesystem::remove(path);
        state.SkipWithError(("the window run failed:\n" + tovik::bench::windowScriptFailure(output)).c_str());
        return;
      }
      state.counters[std::string(labels[i]) + "_p50_ms"] = figures[i][0];
      state.counters[std::string(labels[i]) + "_p99_ms"] = figures[i][1];
    }
    state.counters["goal_p99_ms"] = 50;
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_StudioKeyToLetterIn5MBDocument)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
