// The heap the problems store holds for the findings of a 5 MB screen document, published as the
// code editor publishes them and read as the status bar reads them (order and counts): the bytes
// the heap gets back when the store lets them go, per issue and against the document.
// Peer: the same findings given to the store as copied issues, as the editor once published them.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/loop/event_loop.h"
#include "bench/language/screen_document.h"
#include "editor/core/diagnostics/agent_diagnostic_lines.h"
#include "editor/core/diagnostics/diagnostics_hub.h"

namespace {

using tovik::analysis::AnalysisResult;
using tovik::analysis::TovikIssue;

std::shared_ptr<const AnalysisResult> hubBenchAnalysis() {
  static const std::shared_ptr<const AnalysisResult> analysis = [] {
    base::EventLoop loop;
    tovik::analysis::VocabularySources sources;
    sources.installedFolder = std::string(TOVIK_SOURCE_DIR) + "/" +
                              std::string(tovik::analysis::BuilderRegistryLoader::kMetadataFolder);
    const auto vocabulary = std::make_shared<const tovik::analysis::BuilderRegistry>(
        base::waitFor(tovik::analysis::BuilderRegistryLoader::detect(sources)));
    const tovik::analysis::TovikDocumentAnalyzer analyzer(
        tovik::analysis::AnalyzerCollaborators{vocabulary, {}});
    const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
    return std::make_shared<const AnalysisResult>(analyzer.analyze(text));
  }();
  return analysis;
}

double hubBenchHeapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

// Publishes into a fresh store, reads its counts, and reports what the store held.
template <class Publish>
void measureHubHeap(benchmark::State& state, Publish publish) {
  const std::shared_ptr<const AnalysisResult> analysis = hubBenchAnalysis();
  for (auto _ : state) {
    const double before = hubBenchHeapInUse();
    double held = 0;
    std::size_t issues = 0;
    {
      tovik::editor::DiagnosticsHub hub;
      publish(hub, analysis);
      benchmark::DoNotOptimize(hub.errorCount());
      issues = hub.issueCount();
      held = hubBenchHeapInUse() - before;
    }
    state.counters["issues"] = static_cast<double>(issues);
    state.counters["hub_MB"] = held / (1024 * 1024);
    state.counters["bytes_per_issue"] = issues > 0 ? held / static_cast<double>(issues) : 0;
    state.counters["hub_per_document"] = held / static_cast<double>(tovik::bench::kScreenDocumentBytes);
  }
}

void BM_HubHeapOfScreenDocumentFindings(benchmark::State& state) {
  measureHubHeap(
      state, [](tovik::editor::DiagnosticsHub& hub, const std::shared_ptr<const AnalysisResult>& analysis) {
        hub.publishAnalysis("screens.tovik", {analysis, &analysis->diagnostics});
      });
}
BENCHMARK(BM_HubHeapOfScreenDocumentFindings)->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_HubHeapOfScreenDocumentCopiedIssues(benchmark::State& state) {
  measureHubHeap(
      state, [](tovik::editor::DiagnosticsHub& hub, const std::shared_ptr<const AnalysisResult>& analysis) {
        const tovik::analysis::FindingText key("screens.tovik");
        std::vector<TovikIssue> issues;
        issues.reserve(analysis->diagnostics.size());
        for (const tovik::analysis::Diagnostic& finding : analysis->diagnostics) {
          if (tovik::editor::isMlDiagnostic(finding)) continue;
          if (auto issue = TovikIssue::fromDiagnostic(finding, key)) issues.push_back(std::move(*issue));
        }
        hub.publish(tovik::analysis::IssueOrigin::analyzer, "screens.tovik", std::move(issues));
      });
}
BENCHMARK(BM_HubHeapOfScreenDocumentCopiedIssues)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
