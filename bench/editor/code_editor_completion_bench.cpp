// Completion in the code editor on long flat documents: one parent with every line its child, the
// cursor half way down after "align: ", through `triggerCompletion` with its live preview text.
// Goal: p99 at most 2 ms at 1,000 and at 20,000 lines (wall time, and the thread's processor time
// beside it, since a loaded machine inflates the wall time's tail).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "base/loop/event_loop.h"
#include "bench/editor/bench_thread_clock.h"
#include "editor/widgets/code_editor/code_editor_widget_state.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/tabs/editor_tabs_controller.h"

namespace {

// Builds the registry from generated text: one `Builder` block for each built-in element name,
// each with the same seven parameters. Six are plain strings, and `align` alone carries a list of
// allowed values.
std::shared_ptr<const tovik::analysis::BuilderRegistry> completionBenchVocabulary() {
  std::string document;
  for (const std::string_view name : tovik::analysis::builtinElementNames()) {
    document += "Builder \"" + std::string(name) + "\" type: multiWidget\n";
    for (const char* param : {"size", "color", "padding", "spacing", "width", "height"})
      document += std::string("  Param ") + param + " orvoType: \"String\"\n";
    // The benchmark's cursor stops right after "align: ", so these three values belong to the
    // parameter being completed.
    document += "  Param align orvoType: \"String\"\n    #allowedValues \"start\" \"end\" \"center\"\n";
  }
  return std::make_shared<const tovik::analysis::BuilderRegistry>(
      tovik::analysis::BuilderRegistry::fromTovik(document));
}

void BM_CodeEditorCompletionOnFlatLines(benchmark::State& state) {
  base::EventLoop loop;
  const auto registry = completionBenchVocabulary();
  auto document = tovik::editor::EditorDocument::create(
      {nullptr,
       tovik::editor::AnalysisProviders{[registry] { return registry; }, nullptr, nullptr, nullptr},
       {}});
  const int lines = static_cast<int>(state.range(0));
  std::string text = "Column spacing: 4\n";
  // Counting from 1 leaves room for the `Column` line: 1,000 lines are that parent and 999 rows,
  // numbered 1 to 999. The blank after "align:" is part of each row.
  for (int i = 1; i < lines; ++i) text += "  Row spacing: " + std::to_string(i) + " align: \n";
  document->setText(text);
  tovik::editor::EditorTabsController tabs;
  tabs.openFile("/bench/main.tovik");
  tovik::editor::CodeEditorWidgetContext context;
  context.activeDocument = [&] { return document; };
  context.tabs = &tabs;
  context.registry = [registry] { return registry; };
  std::size_t previewBytes = 0;
  context.onChanged = [&](const std::shared_ptr<const std::string>& changed, const tovik::editor::TextChange&) {
    previewBytes = changed->size();
  };
  // Declared after `document`, `tabs` and `previewBytes`, so it is destroyed before them: its
  // callbacks and its `tabs` pointer refer to these locals.
  tovik::editor::CodeEditorWidgetState editor(std::move(context));
  const int line = lines / 2;
  document->setCursor({line, static_cast<int>(document->lineAt(line).size())});
  std::vector<double> millis, cpuMillis;
  for (auto _ : state) {
    // The wall clock starts before the processor clock and is read after it, so the wall time also
    // holds both processor clock reads and the first `push_back`.
    const auto start = std::chrono::steady_clock::now();
    const double cpuStart = benchThreadCpuMillis();
    editor.triggerCompletion();
    cpuMillis.push_back(benchThreadCpuMillis() - cpuStart);
    millis.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  // Sorts in place and needs at least one value. With 1,000 values it takes index 990, the tenth
  // slowest; with 100 or fewer, the slowest.
  const auto p99 = [](std::vector<double>& values) {
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, values.size() * 99 / 100)];
  };
  state.counters["p99_ms"] = p99(millis);
  state.counters["p99_cpu_ms"] = p99(cpuMillis);
  state.counters["items"] = static_cast<double>(editor.autocomplete().items().size());
  state.counters["preview_bytes"] = static_cast<double>(previewBytes);
}
// Times are reported in microseconds but the p99 counters in milliseconds, so the 2 ms goal reads
// as 2,000 in the time column.
BENCHMARK(BM_CodeEditorCompletionOnFlatLines)->Arg(1'000)->Arg(20'000)->Unit(benchmark::kMicrosecond);

}  // namespace
