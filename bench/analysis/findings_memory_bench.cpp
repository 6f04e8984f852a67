// The heap the findings of a 5 MB screen document hold, analysed with the studio's vocabulary (the
// installed metadata documents), as the studio's analysis keeps them: the bytes the heap gets back
// when the findings go, per finding and against the document. Goal: the studio's whole memory with
// such a document open at most 10 times the document, so its findings a small share of that.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builder_registry_loader.h"
#include "base/loop/event_loop.h"
#include "bench/language/screen_document.h"

namespace {

using namespace tovik::analysis;

std::shared_ptr<const BuilderRegistry> installedVocabulary() {
  static const std::shared_ptr<const BuilderRegistry> vocabulary = [] {
    base::EventLoop loop;
    VocabularySources sources;
    sources.installedFolder = std::string(TOVIK_SOURCE_DIR) + "/" + std::string(BuilderRegistryLoader::kMetadataFolder);
    return std::make_shared<const BuilderRegistry>(base::waitFor(BuilderRegistryLoader::detect(sources)));
  }();
  return vocabulary;
}

double heapInUse() {
  const struct mallinfo2 info = ::mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd);
}

void BM_FindingsHeapOfScreenDocument(benchmark::State& state) {
  const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{installedVocabulary(), {}});
  for (auto _ : state) {
    AnalysisResult result = analyzer.analyze(text);
    const double findings = static_cast<double>(result.diagnostics.size());
    const double withFindings = heapInUse();
    std::vector<Diagnostic>().swap(result.diagnostics);
    const double held = withFindings - heapInUse();
    state.counters["findings"] = findings;
    state.counters["findings_MB"] = held / (1024 * 1024);
    state.counters["bytes_per_finding"] = findings > 0 ? held / findings : 0;
    state.counters["findings_per_document"] = held / static_cast<double>(text.size());
  }
}
BENCHMARK(BM_FindingsHeapOfScreenDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

// The heap the same analysis keeps beside its tree, line table and findings: where each element
// stands and which lines are whose, after every element has been walked with its range as the
// rules walk them. The bytes the heap gets back when the result goes while the rest stays.
void BM_ElementSpansHeapOfScreenDocument(benchmark::State& state) {
  const std::string text = tovik::bench::generateScreenDocument(tovik::bench::kScreenDocumentBytes);
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{installedVocabulary(), {}});
  for (auto _ : state) {
    std::optional<AnalysisResult> result = analyzer.analyze(text);
    std::int64_t lines = 0;
    for (const auto& [element, range] : result->elements()) lines += range.start.line;
    benchmark::DoNotOptimize(lines);
    const double elements = static_cast<double>(result->elementSpans().size());
    const tovik::language::TovikRootElementPtr tree = result->tree();
    const SourceMap sourceMap = result->sourceMap();
    const std::vector<Diagnostic> findings = std::move(result->diagnostics);
    const double withSpans = heapInUse();
    result.reset();
    const double held = withSpans - heapInUse();
    state.counters["elements"] = elements;
    state.counters["spans_MB"] = held / (1024 * 1024);
    state.counters["bytes_per_element"] = elements > 0 ? held / elements : 0;
    state.counters["spans_per_document"] = held / static_cast<double>(text.size());
  }
}
BENCHMARK(BM_ElementSpansHeapOfScreenDocument)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
