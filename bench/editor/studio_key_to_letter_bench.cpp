// A letter typed into a 5 MB entry document in the real studio window (X server, SDL, the code
// editor with the shipped interface, the preview beside it), to the editor's caret line showing it
// with its frame drawn: on the line of the root element that wraps the whole document, on the
// line of the element that wraps nearly all of it, and on leaf lines spread through the document;
// five letters at each place at a typist's pace, so the work each letter starts meets the next.
// Goal: p99 at most 50 ms on any line (the typist's line below types 60 letters in each).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <vector>
#include <string>

#include "bench/editor/window_script_run.h"
#include "bench/editor/wrapped_screen_document.h"

namespace {

// Places per group; the script types five letters at each.
constexpr int kKeyToLetterRounds = 8;

std::string keyToLetterRun(const std::string& documentPath, const std::string& groups, int lettersPerLine = 5) {
  return tovik::bench::runWindowScript("scripts/key_to_letter_in_window.sh", documentPath + " " + groups,
                                       "KEY_TO_LETTER_BURST=" + std::to_string(lettersPerLine));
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

// The script's line: "memory: settled N MB, typing peak N MB; with its children: settled N MB,
// typing peak N MB".
bool typingMemoryFigures(const std::string& output, double figures[4]) {
  const std::size_t at = output.find("memory: settled ");
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at,
                     "memory: settled %lf MB, typing peak %lf MB; with its children: settled %lf MB, typing peak %lf MB",
                     &figures[0], &figures[1], &figures[2], &figures[3]) == 4;
}

// Leaf lines: the last line of a screen ("        Text $title", after "Te"), `count` of them
// spread through the document; the screens start on the fifth line, twelve lines each.
std::string leafGroup(const std::string& document, int count) {
  const int lines = static_cast<int>(std::count(document.begin(), document.end(), '\n'));
  const int screens = (lines - 4) / 12;
  std::string leaves = "leaf=";
  for (int i = 0; i < count; ++i) {
    const int leafLine = 4 + 12 * (screens * (2 * i + 1) / (2 * count)) + 11;
    leaves += (i ? "," : "") + std::to_string(leafLine + 1) + ":11";
  }
  return leaves;
}

void BM_StudioKeyToLetterIn5MBDocument(benchmark::State& state) {
  const std::string document = tovik::bench::wrappedScreenDocument(tovik::bench::kScreenDocumentBytes);
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovik-key-to-letter-" + std::to_string(::getpid()) + ".tovik");
  std::ofstream(path) << document;
  const std::string leaves = leafGroup(document, kKeyToLetterRounds);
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

// A typist's line: 60 letters in one line at a typist's pace, so the rare letter that waits on
// a lock, the allocator or a tree's teardown shows in the p99, on the root's line, the wrapper's
// line and two leaf lines of a 5 MB and a 20 MB document, timed to the X server's pixels of the
// caret's line, beside the example's own document typed the same way in the same run; with the
// studio's memory while typing beside its settled figure. Five runs; each figure is printed as
// its minimum, median and maximum over them.
// Goals: p99 on the pixels at most 50 ms on any line in every run; memory while typing at most
// 1.5 times the settled figure.
constexpr int kTypistLettersPerLine = 60;
constexpr int kTypistRuns = 5;
// The example's line of a text's style, after "#st".
constexpr char kExampleTypistGroup[] = "example=19:26";

// The script's line: "<label>: on the X server's pixels p50 N ms, p99 N ms over N rounds".
bool pixelFigures(const std::string& output, const std::string& label, double& p50, double& p99) {
  const std::string head = label + ": on the X server's pixels p50 ";
  const std::size_t at = output.find(head);
  if (at == std::string::npos) return false;
  return std::sscanf(output.c_str() + at + head.size(), "%lf ms, p99 %lf ms", &p50, &p99) == 2;
}

// Minimum, median and maximum of the runs' figures.
void putSpread(benchmark::State& state, const std::string& name, std::vector<double> values) {
  std::sort(values.begin(), values.end());
  state.counters[name + "_min"] = values.front();
  state.counters[name + "_median"] = values[values.size() / 2];
  state.counters[name + "_max"] = values.back();
}

struct TypistRun {
  std::map<std::string, double> figures;
  bool read = false;
};

TypistRun typistRun(const std::string& path, const std::string& groups) {
  TypistRun run;
  const std::string example = keyToLetterRun("-", kExampleTypistGroup, kTypistLettersPerLine);
  const std::string output = keyToLetterRun(path, groups, kTypistLettersPerLine);
  double memory[4] = {};
  double p50 = 0, p99 = 0;
  run.read = typingMemoryFigures(output, memory) && pixelFigures(example, "example", p50, p99);
  run.figures["example_pixels_p50_ms"] = p50;
  run.figures["example_pixels_p99_ms"] = p99;
  for (const char* label : {"root", "wrapper", "leaf"}) {
    run.read = run.read && pixelFigures(output, label, p50, p99);
    run.figures[std::string(label) + "_pixels_p50_ms"] = p50;
    run.figures[std::string(label) + "_pixels_p99_ms"] = p99;
    run.read = run.read && keyToLetterFigures(output, label, p50, p99);
    run.figures[std::string(label) + "_frame_p99_ms"] = p99;
  }
  run.figures["settled_MB"] = memory[0];
  run.figures["typing_peak_MB"] = memory[1];
  run.figures["typing_to_settled"] = memory[1] / std::max(1.0, memory[0]);
  run.figures["with_children_typing_peak_MB"] = memory[3];
  if (!run.read) {
    // The whole output stays for a look: the studio's state and log at the failure.
    const std::string kept = std::filesystem::temp_directory_path() /
                             ("tovik-typist-failure-" + std::to_string(::getpid()) + ".log");
    std::ofstream(kept) << example << output;
    std::fprintf(stderr, "%s\n(the whole output: %s)\n", tovik::bench::windowScriptFailure(example + output).c_str(),
                 kept.c_str());
  }
  return run;
}

void BM_StudioTypistLineInLargeDocument(benchmark::State& state) {
  const std::size_t bytes = static_cast<std::size_t>(state.range(0)) * 1'000'000;
  const std::string document = tovik::bench::wrappedScreenDocument(bytes);
  const std::string path = std::filesystem::temp_directory_path() /
                           ("tovik-typist-line-" + std::to_string(::getpid()) + ".tovik");
  std::ofstream(path) << document;
  const std::string groups = keyToLetterGroup("root", tovik::bench::kWrappedDocumentRootLine, 4, 1) + " " +
                             keyToLetterGroup("wrapper", tovik::bench::kWrappedDocumentWrapperLine, 6, 1) + " " +
                             leafGroup(document, 2);
  for (auto _ : state) {
    std::map<std::string, std::vector<double>> runs;
    for (int run = 0; run < kTypistRuns; ++run) {
      const TypistRun figures = typistRun(path, groups);
      if (!figures.read) {
        std::filesystem::remove(path);
        state.SkipWithError("a window run failed (its end is above)");
        return;
      }
      for (const auto& [name, value] : figures.figures) runs[name].push_back(value);
    }
    for (const auto& [name, values] : runs) putSpread(state, name, values);
    state.counters["goal_p99_ms"] = 50;
    state.counters["goal_typing_to_settled"] = 1.5;
  }
  std::filesystem::remove(path);
}
BENCHMARK(BM_StudioTypistLineInLargeDocument)->Arg(5)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
