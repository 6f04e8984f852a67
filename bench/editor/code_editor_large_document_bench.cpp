// A letter typed into a 5 MB interface document in the code editor, as the studio opens it (from
// its file, analysed, coloured by the analysis' tokens, the whole text passed on per change), to
// the painted frame that shows the letter. Goal: p99 at most 50 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"
#include "base/files/file_system.h"
#include "base/files/temp_dir.h"
#include "base/loop/event_loop.h"
#include "bench/editor/bench_thread_clock.h"
#include "bench/language/screen_document.h"
#include "editor/core/fs/local_editor_file_system.h"
#include "editor/widgets/code_editor/code_editor_widget.h"
#include "editor/widgets/code_editor/editor_document.h"
#include "editor/widgets/code_editor/open_file_state.h"
#include "editor_ui/l10n/editor_localizations.h"
#include "editor_ui/l10n/editor_localizations_scope.h"
#include "project/design/tovik_editor_theme.h"
#include "quillon/embedding/headless_host.h"
#include "quillon/focus/focus_node.h"
#include "quillon/foundation/locale.h"
#include "quillon/keys/key_event.h"
#include "quillon/theme/theme.h"

namespace {

std::shared_ptr<const tovik::analysis::BuilderRegistry> largeDocumentBenchVocabulary() {
  std::string document;
  for (const std::string_view name : tovik::analysis::builtinElementNames())
    document += "Builder \"" + std::string(name) + "\" type: multiWidget\n";
  return std::make_shared<const tovik::analysis::BuilderRegistry>(
      tovik::analysis::BuilderRegistry::fromTovik(document));
}

// Runs the loop's work, due timers and worker replies included, and frames until `done` holds.
bool largeDocumentBenchUntil(base::EventLoop& loop, quillon::HeadlessHost& host,
                             const std::function<bool()>& done) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
  while (!done()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    loop.runUntilIdle();
    base::EventLoop* running = &loop;
    loop.startTimer(std::chrono::milliseconds(2), [running] { running->stop(); });
    loop.run();
    host.pump();
  }
  return true;
}

void BM_CodeEditorKeyToLetterIn5MBDocument(benchmark::State& state) {
  base::EventLoop loop;
  base::TempDir project{"large-document-bench"};
  const std::string path = project.file("main.tovik");
  base::writeFileAtomically(path, tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes));
  const auto registry = largeDocumentBenchVocabulary();
  auto files = std::make_shared<tovik::editor::LocalEditorFileSystem>();
  tovik::editor::CodeEditorWidgetConfig config;
  config.fileSystem = files;
  config.context.fileSystem = files.get();
  config.context.registry = [registry] { return registry; };
  config.analysis =
      tovik::editor::AnalysisProviders{[registry] { return registry; }, nullptr, nullptr, nullptr};
  std::size_t passedOn = 0;
  config.context.onChanged = [&passedOn](const std::shared_ptr<const std::string>& text) { passedOn = text->size(); };
  config.filePath = path;
  tovik::editor::CodeEditorView* view = nullptr;
  config.onViewCreated = [&view](tovik::editor::CodeEditorView& created) { view = &created; };
  quillon::HeadlessHost host({1200, 800});
  host.setRootView(quillon::makeView<quillon::Theme>(
      tovik::project::TovikEditorTheme::dark().toThemeData(),
      quillon::makeView<tovik::editor_ui::EditorLocalizationsScope>(
          tovik::editor_ui::lookupEditorLocalizations(quillon::Locale("en")),
          quillon::makeView<tovik::editor::CodeEditorWidget>(std::move(config)))));
  const auto document = [&]() -> std::shared_ptr<tovik::editor::EditorDocument> {
    if (!view || !view->activeFile()) return nullptr;
    return view->activeFile()->document;
  };
  if (!largeDocumentBenchUntil(loop, host, [&] {
        const auto opened = document();
        return opened && opened->path() == path && opened->analysisResult();
      })) {
    state.SkipWithError("the document was not opened and analysed");
    return;
  }
  view->focusNode().requestFocus();
  host.pump();
  const int lines = document()->lineCount();
  std::vector<double> wall;
  std::vector<double> processor;
  int line = lines / 2;
  for (auto _ : state) {
    document()->setCursor({line, 4});
    host.pump();
    const auto start = std::chrono::steady_clock::now();
    const double processorStart = benchThreadCpuMillis();
    host.sendKey(quillon::KeyEventKind::down, quillon::keys::letter('a'), std::string("a"));
    host.pump();
    wall.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    processor.push_back(benchThreadCpuMillis() - processorStart);
    host.sendKey(quillon::KeyEventKind::up, quillon::keys::letter('a'));
    host.pressKey(quillon::keys::backspace);
    host.pump();
    line = (line + 37) % lines;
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
  }
  state.counters["lines"] = lines;
  state.counters["passed_on_bytes"] = static_cast<double>(passedOn);
}
BENCHMARK(BM_CodeEditorKeyToLetterIn5MBDocument)->Iterations(60)->Unit(benchmark::kMillisecond);

}  // namespace
