// Synchronous analysis of generated documents against a vocabulary of every built-in name.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/metadata/builtin_element_names.h"

namespace {

using namespace tovik::analysis;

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

// Blocks of ten lines: containers, texts with parameters and parameter lines, comments.
std::string generatedDocument(int lines) {
  std::string text = "Column spacing: 8\n";
  int written = 1;
  for (int block = 0; written < lines; ++block) {
    text += "  Row spacing: 4 align: start\n";
    text += "    Text \"Item " + std::to_string(block) + "\" size: 14 color: red\n";
    text += "      padding: 4\n";
    text += "    // a comment line\n";
    text += "    Container width: 100 height: 40\n";
    text += "      Center\n";
    text += "        Text \"Привет 😀\" size: 12\n";
    text += "    SizedBox width: 8\n";
    text += "    Icon \"star\" size: 16\n";
    text += "    Txt \"typo\"\n";
    written += 10;
  }
  return text;
}

void analyzeDocument(benchmark::State& state) {
  const std::string text = generatedDocument(static_cast<int>(state.range(0)));
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{fullVocabulary(), {}});
  for (auto _ : state) {
    AnalysisResult result = analyzer.analyze(text);
    benchmark::DoNotOptimize(result.diagnostics.data());
  }
  state.SetComplexityN(state.range(0));
}

BENCHMARK(analyzeDocument)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
