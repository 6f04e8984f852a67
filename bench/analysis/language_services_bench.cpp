// The language services over a generated document of 5,000 lines: outline, tokens,
// affordances, format and decompress (goal: 10 ms each), fixFile with 100 findings (10 ms), and
// an audit of 200 documents of 100 lines (100 ms). The analysis is done once, outside the loop.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "analysis/actions/autofix_engine.h"
#include "analysis/actions/macro_index.h"
#include "analysis/actions/project_auditor.h"
#include "analysis/affordances/value_affordance_provider.h"
#include "analysis/compression/tovik_compressor.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/format/format_provider.h"
#include "analysis/highlighting/semantic_tokens_provider.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/symbols/document_symbols_provider.h"
#include "bench/analysis/generated_document.h"

namespace {

using namespace tovik::analysis;

// Builds the registry from inline tovik text on the first call and keeps it in a static, so later
// calls only copy the pointer. The static also keeps the registry alive for callers that
// dereference the returned temporary. "Txt" must stay undefined here, as the fix benchmark needs
// it for its findings.
std::shared_ptr<const BuilderRegistry> servicesVocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      "Builder Column type: multiWidget\n  Param spacing orvoType: \"double\"\n"
      "Builder Row type: multiWidget\n  Param spacing orvoType: \"double\"\n  Param align orvoType: \"String\"\n"
      "    #allowedValues \"start\" \"end\" \"center\"\n"
      "Builder Text\n  Argument orvoType: \"String\"\n  Param size orvoType: \"double\"\n"
      "  Param color orvoType: \"Color\"\n  Param padding orvoType: \"double\"\n"
      "Builder Container\n  Param width orvoType: \"double\"\n  Param height orvoType: \"double\"\n"
      "Builder Center\nBuilder SizedBox\n  Param width orvoType: \"double\"\n"
      "Builder Icon\n  Argument orvoType: \"String\"\n  Param size orvoType: \"double\"\n"));
  return registry;
}

// `text` has to be declared before `result`, since members are initialised in declaration order
// and `result` is parsed from it. Asking for 5000 lines gives 500 blocks of ten after the first
// line, so 5001 lines.
struct ServicesFixture {
  std::string text = bench::generatedDocument(5000);
  AnalysisResult result = AnalyzingParser::parse(text);
};

// The first caller pays for generating and parsing. Each benchmark therefore takes the reference
// before its timing loop, which keeps that cost out of the figures.
const ServicesFixture& servicesFixture() {
  static const ServicesFixture fixture;
  return fixture;
}

void documentSymbols(benchmark::State& state) {
  const auto& f = servicesFixture();
  for (auto _ : state) benchmark::DoNotOptimize(DocumentSymbolsProvider().getSymbols(f.result));
}

void semanticTokens(benchmark::State& state) {
  const auto& f = servicesFixture();
  for (auto _ : state) benchmark::DoNotOptimize(SemanticTokensProvider().getTokens(f.result, f.text));
}

void valueAffordances(benchmark::State& state) {
  const auto& f = servicesFixture();
  // Built once outside the loop, so only `detect` is timed, while the symbol and token benchmarks
  // also time making their provider.
  const ValueAffordanceProvider provider(servicesVocabulary(), {detectColorAffordances});
  for (auto _ : state) benchmark::DoNotOptimize(provider.detect(f.result, f.text));
}

void formatDocument(benchmark::State& state) {
  const auto& f = servicesFixture();
  for (auto _ : state) benchmark::DoNotOptimize(FormatProvider().format(f.text));
}

// Every line indented twice as deep as it should be: each call re-indents and checks the result.
void formatReindentedDocument(benchmark::State& state) {
  std::string text;
  for (const char c : servicesFixture().text) {
    text += c;
    // Doubles a space only if it opens the text or follows a space or a newline. "\n  Row" becomes
    // "\n    Row": the first space follows the newline, the second follows the space just added.
    // The single space in "Row spacing" follows a letter and stays. The size test comes first
    // because `text.size() - 2` would wrap on a one-character text.
    if (c == ' ' && (text.size() < 2 || text[text.size() - 2] == ' ' || text[text.size() - 2] == '\n')) text += ' ';
  }
  for (auto _ : state) benchmark::DoNotOptimize(FormatProvider().format(text));
}

void decompressDocument(benchmark::State& state) {
  const auto& f = servicesFixture();
  for (auto _ : state) benchmark::DoNotOptimize(TovikCompressor().decompress(f.text));
}

void fixFileWithHundredFindings(benchmark::State& state) {
  // 1,000 lines hold 100 "Txt" typos, each an unknown element one edit from "Text".
  const std::string text = bench::generatedDocument(1000);
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{servicesVocabulary(), {}});
  const AnalysisResult result = analyzer.analyze(text);
  const MacroIndex macros = MacroIndex::fromFiles({});
  // Shows how many findings the timed call really gets, so a change to the vocabulary or the
  // generated text that shifts the load can be seen.
  state.counters["findings"] = static_cast<double>(result.diagnostics.size());
  for (auto _ : state) {
    // Text and findings are constant, so each round fixes the same unfixed document.
    benchmark::DoNotOptimize(AutofixEngine().fixFile(text, "tovik/page.tovik", macros, *servicesVocabulary(), result));
  }
}

// The project is 200 screens plus a main document, 201 in all. Everything is assembled before the
// loop, and only the audit is timed.
void auditProject(benchmark::State& state) {
  ProjectAuditInput input;
  std::string main = "AppMainBuilder\n";
  for (int i = 0; i < 200; ++i) {
    const std::string name = "screen" + std::to_string(i);
    // Even screens get a route in the main document, 100 in total. Odd ones are named only by the
    // closing text of the screen before them.
    if (i % 2 == 0) main += "  AppRoute /" + name + "\n";
    // Screen 0 ends with a text naming "/screen1", and so on. The last, screen 199, names
    // "/screen200", which has no document.
    input.documents.emplace_back("tovik/" + name + ".tovik",
                                 bench::generatedDocument(100) + "Text \"/screen" + std::to_string(i + 1) + "\"\n");
  }
  // Inserted after the loop because `main` gathers its routes there, and placed at the front so
  // that it precedes the screens.
  input.documents.emplace(input.documents.begin(), "tovik/main.tovik", main);
  input.kind = AuditedProjectKind::website;
  input.viewportNames = {"CustomScrollView"};
  for (auto _ : state) benchmark::DoNotOptimize(ProjectAuditor().audit(input));
}

}  // namespace

BENCHMARK(documentSymbols)->Unit(benchmark::kMillisecond);
BENCHMARK(semanticTokens)->Unit(benchmark::kMillisecond);
BENCHMARK(valueAffordances)->Unit(benchmark::kMillisecond);
BENCHMARK(formatDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(formatReindentedDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(decompressDocument)->Unit(benchmark::kMillisecond);
BENCHMARK(fixFileWithHundredFindings)->Unit(benchmark::kMillisecond);
BENCHMARK(auditProject)->Unit(benchmark::kMillisecond);
