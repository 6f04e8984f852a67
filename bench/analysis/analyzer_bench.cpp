// Synchronous analysis of generated documents against a vocabulary of every built-in name.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/analysis/generated_document.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"

namespace {

using namespace tovik::analysis;

// The static is filled by the first call and kept, so the vocabulary is parsed once for all
// document sizes, and outside the timed loop.
std::shared_ptr<const BuilderRegistry> fullVocabulary() {
  static const auto registry = [] {
    std::string document;
    for (const std::string_view name : builtinElementNames()) {
      document += "Builder \"" + std::string(name) + "\"\n";
      document += "  Doc text: \"One element of the vocabulary.\"\n";
      document += "  Argument orvoType: \"String?\"\n";
      for (const char* param : {"size", "color", "padding", "spacing", "align", "width", "height"}) {
        document += std::string("  Param ") + param + " orvoType: \"String\"\n";
      }
    }
    return std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(document));
  }();
  return registry;
}

using bench::generatedDocument;

void analyzeDocument(benchmark::State& state) {
  const std::string text = generatedDocument(static_cast<int>(state.range(0)));
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{fullVocabulary(), {}});
  for (auto _ : state) {
    AnalysisResult result = analyzer.analyze(text);
    benchmark::DoNotOptimize(result.diagnostics.data());
  }
  // Gives the size under which this run's time enters the fit; it must be the number the document
  // was generated from.
  state.SetComplexityN(state.range(0));
}

// With no argument, Complexity() picks the growth curve that best fits the times at the three
// sizes, so analysis that turns from linear to quadratic shows in the reported order.
BENCHMARK(analyzeDocument)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
