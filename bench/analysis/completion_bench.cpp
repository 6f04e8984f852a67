// Completion end to end: analyse the document, then complete at a parameter position in its
// middle, as the code editor does on every trigger. Reports the 95th percentile per call.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "bench/analysis/generated_document.h"
#include "analysis/completion/completion_provider.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"

namespace {

using namespace tovik::analysis;

std::shared_ptr<const BuilderRegistry> vocabulary() {
  static const auto registry = [] {
    std::string document;
    for (const std::string_view name : builtinElementNames()) {
      document += "Builder \"" + std::string(name) + "\" type: multiWidget\n";
      document += "  Doc text: \"One element of the vocabulary.\"\n";
      document += "  Argument orvoType: \"String?\"\n";
      for (const char* param : {"size", "color", "padding", "spacing", "width", "height"}) {
        document += std::string("  Param ") + param + " orvoType: \"String\"\n";
      }
      document += "  Param align orvoType: \"String\"\n    #allowedValues \"start\" \"end\" \"center\"\n";
    }
    return std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(document));
  }();
  return registry;
}

using bench::generatedDocument;

void completeAfterAnalysis(benchmark::State& state) {
  std::string text = generatedDocument(static_cast<int>(state.range(0)));
  // The cursor sits after "align: " on a row header half way down.
  const std::size_t row = text.find("  Row spacing: 4 align: ", text.size() / 2);
  const std::size_t cursor = row + std::string("  Row spacing: 4 align: ").size();
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{vocabulary(), {}});
  const CompletionProvider provider(vocabulary());
  std::vector<double> millis;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    const AnalysisResult result = analyzer.analyze(text);
    // UTF-16 units of the valid UTF-8 before the cursor: four-byte sequences count twice.
    std::int64_t offset = 0;
    for (std::size_t i = 0; i < cursor; ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if ((c & 0xC0) == 0x80) continue;
      offset += c >= 0xF0 ? 2 : 1;
    }
    std::vector<CompletionItem> items = provider.complete(result, text, offset);
    benchmark::DoNotOptimize(items.data());
    millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
  }
  std::sort(millis.begin(), millis.end());
  if (!millis.empty()) state.counters["p95_ms"] = millis[std::min(millis.size() - 1, millis.size() * 95 / 100)];
}

BENCHMARK(completeAfterAnalysis)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

}  // namespace
