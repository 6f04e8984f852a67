#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "base/loop/event_loop.h"
#include "bench/editor/bench_shipped_interface.h"
#include "bench/editor/bench_thread_clock.h"
#include "bench/editor/studio_bench_world.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/keys/key_event.h"

namespace {

std::vector<std::string> codeEditorViewBenchLines(std::size_t bytes) {
  std::vector<std::string> lines;
  std::size_t total = 0;
  for (int i = 0; total < bytes; ++i) {
    std::string line = "  Text value: \"line " + std::to_string(i) + "\" size: " + std::to_string(i % 97) +
                       " color: #FF00" + std::to_string(10 + i % 89);
    line.resize(80, ' ');
    total += line.size() + 1;
    lines.push_back(std::move(line));
  }
  return lines;
}

// Goal: a regular expression over 10 MB of lines in at most 150 ms.
void BM_CodeEditorFindInLinesRegex(benchmark::State& state) {
  const std::vector<std::string> lines = codeEditorViewBenchLines(10u << 20);
  const tovik::editor::CompiledSearch search = tovik::editor::compileSearch("size: \\d+ color", true, true);
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = 0;
    for (const auto& hit : search.findInLines(lines)) hits += static_cast<std::size_t>(hit.end - hit.start);
  }
  benchmark::DoNotOptimize(hits);
  state.SetLabel(std::to_string(lines.size()) + " lines");
}
BENCHMARK(BM_CodeEditorFindInLinesRegex)->Unit(benchmark::kMillisecond);

void BM_CodeEditorFindInLinesLiteral(benchmark::State& state) {
  const std::vector<std::string> lines = codeEditorViewBenchLines(10u << 20);
  const tovik::editor::CompiledSearch search = tovik::editor::compileSearch("color: #FF0042", true, false);
  std::size_t hits = 0;
  for (auto _ : state) {
    hits = search.findInLines(lines).toVector().size();
  }
  benchmark::DoNotOptimize(hits);
}
BENCHMARK(BM_CodeEditorFindInLinesLiteral)->Unit(benchmark::kMillisecond);

// One typed character through the key map on a 10,000-line document (document edit, undo
// step, completion check); the view's repaint is not part of it yet.
void BM_CodeEditorKeystrokeThroughKeyMap(benchmark::State& state) {
  base::EventLoop loop;
  auto document = tovik::editor::EditorDocument::create();
  std::string text;
  for (const std::string& line : codeEditorViewBenchLines(10'000 * 81)) text += line + "\n";
  document->setText(text);
  tovik::editor::EditorTabsController tabs;
  tabs.openFile("/bench/notes.txt");
  tovik::editor::CodeEditorWidgetContext context;
  context.activeDocument = [&] { return document; };
  context.tabs = &tabs;
  tovik::editor::CodeEditorWidgetState editor(std::move(context));
  const quillon::KeyEvent key{
      quillon::KeyEventKind::down, {0x04}, quillon::keys::letter('a'), std::string("(")};
  int line = 0;
  for (auto _ : state) {
    document->setCursor({line, 3});
    benchmark::DoNotOptimize(editor.handleKeyEvent(key));
    line = (line + 997) % 10'000;
  }
}
BENCHMARK(BM_CodeEditorKeystrokeThroughKeyMap)->Unit(benchmark::kMicrosecond);

// Goal: a typed character to the repainted frame on a 10,000-line document, headless, p99 at
// most 8 ms. The editor is the studio's, in its shell beside the preview pane, which takes each
// change as the studio passes it on. The caret moves through the document so rows are built and
// painted anew.
void BM_CodeEditorKeystrokeToPaintedFrame(benchmark::State& state) {
  if (!tovik::editor::benchHasShippedInterface(state)) return;
  std::string text;
  for (const std::string& line : codeEditorViewBenchLines(10'000 * 81)) text += line + "\n";
  tovik::editor::StudioBenchCodeEditor editor({"notes.txt", std::move(text)});
  const std::shared_ptr<tovik::editor::EditorDocument> document = editor.document();
  if (!document) {
    state.SkipWithError("the studio did not open the document");
    return;
  }
  std::vector<double> frames;
  std::vector<double> processorTimes;
  int line = 0;
  for (auto _ : state) {
    document->setCursor({line, 3});
    editor.betweenKeys();
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = benchThreadCpuMillis();
    editor.host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
    editor.host.pump();
    frames.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    processorTimes.push_back(benchThreadCpuMillis() - processorStart);
    editor.host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
    line = (line + 997) % 10'000;
  }
  if (document->lineAt(0).size() <= 80) state.SkipWithError("the typed letter did not reach the document");
  const auto percentile = [](std::vector<double>& values, std::size_t percent) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
  };
  if (!frames.empty()) {
    state.counters["p50_ms"] = percentile(frames, 50);
    state.counters["p99_ms"] = percentile(frames, 99);
    state.counters["p50_cpu_ms"] = percentile(processorTimes, 50);
    state.counters["p99_cpu_ms"] = percentile(processorTimes, 99);
  }
}
BENCHMARK(BM_CodeEditorKeystrokeToPaintedFrame)->Unit(benchmark::kMillisecond);

// Wall and processor milliseconds of each measured step, reported as p50 and p99.
struct CodeEditorViewBenchTimes {
  std::vector<double> wall;
  std::vector<double> processor;
  template <class Step>
  void measure(Step&& step) {
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = benchThreadCpuMillis();
    step();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    processor.push_back(benchThreadCpuMillis() - processorStart);
  }
  void report(benchmark::State& state) {
    const auto percentile = [](std::vector<double>& values, std::size_t percent) {
      std::sort(values.begin(), values.end());
      return values[std::min(values.size() - 1, values.size() * percent / 100)];
    };
    if (wall.empty()) return;
    state.counters["p50_ms"] = percentile(wall, 50);
    state.counters["p99_ms"] = percentile(wall, 99);
    state.counters["p50_cpu_ms"] = percentile(processor, 50);
    state.counters["p99_cpu_ms"] = percentile(processor, 99);
  }
};

// Goal: the caret sent 1,000 lines away (as go to line does) on a 20,000-line document, to the
// painted frame that shows it, p99 at most 16 ms. Each pass through the document lands a screen
// further down, so that every jump shows lines not shown before and no kept row or shaping of
// an earlier jump answers for it. The editor is the studio's, in its shell.
void BM_CodeEditorCaretJumpOf1000Lines(benchmark::State& state) {
  if (!tovik::editor::benchHasShippedInterface(state)) return;
  std::string text;
  for (const std::string& line : codeEditorViewBenchLines(20'000 * 81)) text += line + "\n";
  tovik::editor::StudioBenchCodeEditor editor({"notes.txt", std::move(text)});
  const std::shared_ptr<tovik::editor::EditorDocument> document = editor.document();
  if (!document) {
    state.SkipWithError("the studio did not open the document");
    return;
  }
  CodeEditorViewBenchTimes times;
  int line = 0;
  for (auto _ : state) {
    line += 1'000;
    if (line >= 20'000) line = line - 20'000 + 48;
    times.measure([&] {
      document->setCursor({line, 3});
      editor.host.pump();
    });
    editor.betweenKeys();
  }
  times.report(state);
}
BENCHMARK(BM_CodeEditorCaretJumpOf1000Lines)->Unit(benchmark::kMillisecond);

// Goal: a letter typed into the middle of a 300-character line, to the painted frame, p99 at
// most 8 ms. The letter is taken back after each measured frame, so the line keeps its length.
// The editor is the studio's, in its shell beside the preview pane.
void BM_CodeEditorTypingIntoA300CharacterLine(benchmark::State& state) {
  if (!tovik::editor::benchHasShippedInterface(state)) return;
  std::string text;
  for (int i = 0; i < 200; ++i) {
    std::string line = "  Text value: \"item " + std::to_string(i) + "\" color: #FF0042";
    if (i == 100) {
      line = "  Text value: \"";
      while (line.size() < 299) line += "lorem ipsum dolor sit amet ";
      line.resize(299);
      line += "\"";
    }
    text += line + "\n";
  }
  tovik::editor::StudioBenchCodeEditor editor({"notes.txt", std::move(text)});
  const std::shared_ptr<tovik::editor::EditorDocument> document = editor.document();
  if (!document) {
    state.SkipWithError("the studio did not open the document");
    return;
  }
  document->setCursor({100, 150});
  editor.betweenKeys();
  CodeEditorViewBenchTimes times;
  for (auto _ : state) {
    times.measure([&] {
      editor.host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
      editor.host.pump();
    });
    editor.host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
    editor.host.pressKey(quillon::keys::backspace);
    editor.betweenKeys();
  }
  times.report(state);
  state.SetLabel(std::to_string(document->lineAt(100).size()) + " characters");
}
BENCHMARK(BM_CodeEditorTypingIntoA300CharacterLine)->Unit(benchmark::kMillisecond);

}  // namespace
