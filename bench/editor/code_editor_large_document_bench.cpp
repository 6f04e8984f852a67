// A letter typed into a 5 MB interface document in the studio's code editor, the project's entry
// document opened as the studio opens it (from its file, analysed, coloured by the analysis'
// tokens, the whole text passed on per change to the preview pane beside it), to the painted frame
// that shows the letter: on lines spread through the document, and on the heads of the largest
// scopes (the line of a root element that wraps the whole document, and of one that wraps nearly
// all of it). Goal: p99 at most 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/editor/bench_shipped_interface.h"
#include "bench/editor/bench_thread_clock.h"
#include "bench/editor/studio_bench_world.h"
#include "bench/editor/wrapped_screen_document.h"
#include "bench/language/screen_document.h"
#include "editor/preview/panel/preview_panel_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "quillon/keys/key_event.h"
#include "quillon/tests/buttons_test_support.h"

namespace {

// The text the preview pane was last handed, in bytes.
std::size_t largeDocumentBenchPassedOn(quillon::HeadlessHost& host) {
  quillon::Element& root = *host.binding().rootElement(host.viewId());
  for (quillon::Element* panel : quillon::testing::elementsOf<tovik::editor::PreviewPanelWidget>(root))
    return static_cast<const tovik::editor::PreviewPanelWidget&>(panel->view()).content->size();
  return 0;
}

// Types a letter at column 4 of the line `nextLine` gives for each round and takes it out again;
// the letter's wall and processor times go into the counters.
template <typename NextLine>
void largeDocumentBenchTypeLetters(benchmark::State& state, const std::string& text, NextLine nextLine) {
  if (!tovik::editor::benchHasShippedInterface(state)) return;
  tovik::editor::StudioBenchCodeEditor editor({"tovik/main.tovik", text},
                                              tovik::editor::StudioBenchCodeEditor::Wait::analysed);
  const std::shared_ptr<tovik::editor::EditorDocument> document = editor.document();
  if (!document) {
    state.SkipWithError("the document was not opened and analysed");
    return;
  }
  const int lines = document->lineCount();
  std::vector<double> wall;
  std::vector<double> processor;
  for (auto _ : state) {
    document->setCursor({nextLine(lines), 4});
    editor.betweenKeys();
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = benchThreadCpuMillis();
    editor.host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
    editor.host.pump();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    processor.push_back(benchThreadCpuMillis() - processorStart);
    editor.host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
    editor.host.pressKey(quillon::keys::backspace);
    editor.betweenKeys();
  }
  const auto percentile = [](std::vector<double>& values, std::size_t percent) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * percent / 100)];
  };
  if (!wall.empty()) {
    state.counters["p50_ms"] = percentile(wall, 50);
    state.counters["p99_ms"] = percentile(wall, 99);
    state.counters["p50_cpu_ms"] = percentile(processor, 50);
    state.counters["p99_cpu_ms"] = percentile(processor, 99);
    state.counters["goal_p99_ms"] = 50;
  }
  state.counters["lines"] = lines;
  state.counters["passed_on_bytes"] = static_cast<double>(largeDocumentBenchPassedOn(editor.host));
}

void BM_CodeEditorKeyToLetterIn5MBDocument(benchmark::State& state) {
  int line = -1;
  largeDocumentBenchTypeLetters(state, tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes),
                                [&line](int lines) {
                                  line = line < 0 ? lines / 2 : (line + 37) % lines;
                                  return line;
                                });
}
BENCHMARK(BM_CodeEditorKeyToLetterIn5MBDocument)->Iterations(60)->Unit(benchmark::kMillisecond);

// Argument 0: the root element's line, whose scope is the whole document; 1: the line of the
// element that wraps the screens.
void BM_CodeEditorKeyToLetterInLargeScope(benchmark::State& state) {
  const int line = state.range(0) == 0 ? tovik::bench::kWrappedDocumentRootLine
                                       : tovik::bench::kWrappedDocumentWrapperLine;
  largeDocumentBenchTypeLetters(state, tovik::bench::wrappedScreenDocument(tovik::bench::kScreenDocumentBytes),
                                [line](int) { return line; });
}
BENCHMARK(BM_CodeEditorKeyToLetterInLargeScope)->Arg(0)->Arg(1)->Iterations(30)->Unit(benchmark::kMillisecond);

}  // namespace
