#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>

#include "base/loop/event_loop.h"
#include "base/regex/js_regex.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/line_list.h"
#include "editor/widgets/code_editor/undo_stack.h"

namespace {

std::string codeEditorBenchText(int lines, int width) {
  std::string text;
  text.reserve(static_cast<std::size_t>(lines) * static_cast<std::size_t>(width + 1));
  for (int i = 0; i < lines; ++i) {
    std::string line = "  Text value: \"line " + std::to_string(i) + "\"";
    line.resize(static_cast<std::size_t>(width), 'x');
    text += line;
    if (i + 1 < lines) text += '\n';
  }
  return text;
}

// Goal: at most 10 µs per keystroke on a 10,000-line document, undo step and listener included.
void BM_CodeEditorInsertOneCharacter(benchmark::State& state) {
  base::EventLoop loop;
  auto document = tovik::editor::EditorDocument::create();
  document->setText(codeEditorBenchText(10'000, 40));
  int notified = 0;
  auto listener = document->addListener([&] { ++notified; });
  int line = 0;
  for (auto _ : state) {
    document->setCursor({line, 3});
    document->insertAtCursor("a");
    line = (line + 997) % 10'000;
  }
  benchmark::DoNotOptimize(notified);
}
BENCHMARK(BM_CodeEditorInsertOneCharacter);

// Goal: 200 one-character edits of a 100,000-line (about 4 MB) document keep at most 10 MB of
// history. Reports the bytes the history holds beyond the document itself.
void BM_CodeEditorHistoryOfTwoHundredEdits(benchmark::State& state) {
  base::EventLoop loop;
  for (auto _ : state) {
    auto document = tovik::editor::EditorDocument::create();
    document->setText(codeEditorBenchText(100'000, 40));
    document->history().clear();
    for (int i = 0; i < 200; ++i) {
      document->setCursor({(i * 7919) % 100'000, 0});
      document->insertAtCursor("a");
    }
    std::unordered_set<const void*> seen;
    std::size_t documentBytes = 0;
    document->lines().accountStorage(seen, documentBytes);
    std::size_t totalBytes = documentBytes;
    for (const auto& step : document->history().undoEntries()) {
      step.linesBefore.accountStorage(seen, totalBytes);
      totalBytes += step.cursorsBefore.capacity() * sizeof(tovik::editor::CursorState);
    }
    state.counters["document_bytes"] = static_cast<double>(documentBytes);
    state.counters["history_bytes"] = static_cast<double>(totalBytes - documentBytes);
  }
}
BENCHMARK(BM_CodeEditorHistoryOfTwoHundredEdits)->Iterations(1)->Unit(benchmark::kMillisecond);

// Goal: a regular-expression replace-all over 10 MB installed by setText as one step in at most 200 ms.
void BM_CodeEditorRegexReplaceAll(benchmark::State& state) {
  base::EventLoop loop;
  auto document = tovik::editor::EditorDocument::create();
  document->setText(codeEditorBenchText(250'000, 40));
  // Every round replaces all 250,000 matches: the two patterns turn the text back and forth.
  const auto there = base::JsRegex::compile("line (\\d+)", "g");
  const auto back = base::JsRegex::compile("row (\\d+)", "g");
  bool forth = true;
  for (auto _ : state) {
    const std::string replaced =
        forth ? there.replace(document->text(), "row $1") : back.replace(document->text(), "line $1");
    document->setText(replaced);
    forth = !forth;
  }
}
BENCHMARK(BM_CodeEditorRegexReplaceAll)->Unit(benchmark::kMillisecond);

// The editor's share of the replace-all above: reading 10 MB out and installing it as one step.
void BM_CodeEditorInstallTenMegabytes(benchmark::State& state) {
  base::EventLoop loop;
  auto document = tovik::editor::EditorDocument::create();
  const std::string text = codeEditorBenchText(250'000, 40);
  for (auto _ : state) {
    document->setText(text);
    benchmark::DoNotOptimize(document->text());
  }
}
BENCHMARK(BM_CodeEditorInstallTenMegabytes)->Unit(benchmark::kMillisecond);

}  // namespace
