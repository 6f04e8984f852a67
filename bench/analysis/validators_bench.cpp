// The analyzer's rules on generated documents, together and one by one, and the font reader
// on the largest CJK font of the system.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "analysis/catalog/font_coverage.h"
#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/tovik_document_analyzer.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/validators/assets/asset_ref_validator.h"
#include "analysis/validators/duplicates/duplicate_anchor_validator.h"
#include "analysis/validators/duplicates/duplicate_object_validator.h"
#include "analysis/validators/expressions/expression_call_validator.h"
#include "analysis/validators/expressions/expression_variable_validator.h"
#include "analysis/validators/fonts/font_family_validator.h"
#include "analysis/validators/interpolation/flat_interpolation_validator.h"
#include "analysis/validators/interpolation/null_as_string_validator.h"
#include "analysis/validators/interpolation/redundant_braces_validator.h"
#include "analysis/validators/layout/nested_scroller_validator.h"
#include "analysis/validators/layout/single_child_validator.h"
#include "analysis/validators/layout/sliver_placement_validator.h"
#include "analysis/validators/layout/viewport_intrinsics_validator.h"
#include "analysis/validators/macros/macro_call_validator.h"
#include "analysis/validators/slots/child_slot_validator.h"
#include "analysis/validators/slots/import_child_validator.h"
#include "analysis/validators/slots/lifecycle_slots_validator.h"
#include "analysis/validators/slots/scaffold_slots_validator.h"
#include "analysis/validators/styles/border_style_validator.h"
#include "analysis/validators/styles/decoration_conflict_validator.h"
#include "analysis/validators/styles/visibility_instead_of_if_validator.h"
#include "base/files/file_system.h"
#include "bench/analysis/rich_document.h"

namespace {

using namespace tovik::analysis;
using bench::richDocument;

// Created on the first call and shared from then on. The viewport `ListView` and the sliver
// `SliverList` are declared here, but `richDocument` uses neither, so the layout rules are timed
// on a document without them.
std::shared_ptr<const BuilderRegistry> validatorsVocabulary() {
  static const auto registry = std::make_shared<const BuilderRegistry>(BuilderRegistry::fromTovik(
      "Builder Column type: multiWidget\nBuilder Row type: multiWidget\nBuilder Text\nBuilder Container\n"
      "Builder Visibility\nBuilder ListView type: multiWidget viewport: true\n"
      "Builder SliverList type: multiWidget sliver: true\nBuilder JsonData type: multiWidget\n"));
  return registry;
}

// Matches the fonts `richDocument` asks for: its Cyrillic text is set in "Noto Sans", which covers
// that script here, while "Inter" has Latin only. "Roboto", named there as a fallback, is not in
// the families.
TovikFontCatalog fonts() {
  TovikFontCatalog catalog;
  catalog.families = {"Inter", "Noto Sans"};
  catalog.coverage["Inter"] = {"latin"};
  catalog.coverage["Noto Sans"] = {"latin", "cyrillic"};
  catalog.writingScripts = {"latin", "cyrillic"};
  return catalog;
}

// Adds theme and font catalogs to the vocabulary for the full analysis. `colors.primary` is the
// token the generated text refers to as `$theme.colors.primary`.
AnalyzerCollaborators everything() {
  AnalyzerCollaborators all{validatorsVocabulary(), {}};
  auto theme = std::make_shared<TovikThemeCatalog>();
  theme->addToken("colors.primary", ThemeToken{"0xFF0000FF", "project"});
  // The lambdas capture the shared pointers by value, so the catalogs outlive this function for as
  // long as the collaborators are kept.
  all.themeCatalog = [theme] { return theme; };
  auto fontCatalog = std::make_shared<const TovikFontCatalog>(fonts());
  all.fontCatalog = [fontCatalog] { return fontCatalog; };
  return all;
}

void syncAnalysis(benchmark::State& state) {
  const std::string text = richDocument(static_cast<int>(state.range(0)));
  const TovikDocumentAnalyzer analyzer(everything());
  for (auto _ : state) {
    // The result is created and destroyed within the round, so the time includes freeing the tree
    // and findings.
    AnalysisResult result = analyzer.analyze(text);
    benchmark::DoNotOptimize(result.diagnostics.data());
  }
  // Gives the library the requested line count as N. The real text is slightly longer, 1004 lines
  // for 1000, which hardly matters to the fit.
  state.SetComplexityN(state.range(0));
}
// `Complexity()` fits a growth curve through the three sizes, so a rule that turns quadratic shows
// up in the fit and not just in a slower figure.
BENCHMARK(syncAnalysis)->Arg(1000)->Arg(5000)->Arg(20000)->Unit(benchmark::kMillisecond)->Complexity();

// Equal to the largest size of `syncAnalysis`, so a single rule's time can be set against the
// whole analysis. It yields 1000 blocks and 20004 lines.
constexpr int kLines = 20000;

// For rules that need only the text and its line map. `Validator` must be default-constructible,
// and its construction is timed with the call. The map is made once outside the loop and is not
// part of the figure.
template <typename Validator>
void textRule(benchmark::State& state) {
  const std::string text = richDocument(kLines);
  const SourceMap map = SourceMap::fromString(text);
  for (auto _ : state) {
    // A fresh list each round, as the findings of earlier rounds would otherwise pile up and make
    // later ones dearer.
    std::vector<Diagnostic> list;
    Validator().validate(text, map, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(textRule<ExpressionCallValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<ExpressionVariableValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<RedundantBracesValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<ImportChildValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<DuplicateObjectValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<ChildSlotValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<NullAsStringValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(textRule<FlatInterpolationValidator>)->Unit(benchmark::kMillisecond);

void fontRule(benchmark::State& state) {
  const std::string text = richDocument(kLines);
  const SourceMap map = SourceMap::fromString(text);
  // This rule needs a catalog, so one validator is built up front and reused. Unlike in
  // `textRule`, its construction is not timed.
  const FontFamilyValidator validator(fonts());
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    validator.validate(text, map, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(fontRule)->Unit(benchmark::kMillisecond);

void assetRule(benchmark::State& state) {
  const std::string text = richDocument(kLines);
  const SourceMap map = SourceMap::fromString(text);
  // Lists both file paths that `richDocument` names. Keep the two in step, or the benchmark starts
  // timing a different mix of found and missing files.
  const AssetRefValidator validator(TovikAssetCatalog{{"data/images/logo.png", "data/people.json"}});
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    validator.validate(text, map, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(assetRule)->Unit(benchmark::kMillisecond);

// Parses once, on the first call, and shares the result among the tree, registry, macro and
// lifecycle benchmarks. They call it before their loops, so parsing stays out of their times, and
// they get a const reference because the next benchmark reads the same tree.
const AnalysisResult& parsedRich() {
  static const AnalysisResult result = AnalyzingParser::parse(richDocument(kLines));
  return result;
}

// For rules that read only the parsed result, with the validator again made anew in each round.
template <typename Validator>
void treeRule(benchmark::State& state) {
  const AnalysisResult& result = parsedRich();
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    Validator().validate(result, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(treeRule<DuplicateAnchorValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(treeRule<ScaffoldSlotsValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(treeRule<DecorationConflictValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(treeRule<BorderStyleValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(treeRule<VisibilityInsteadOfIfValidator>)->Unit(benchmark::kMillisecond);

template <typename Validator>
void registryRule(benchmark::State& state) {
  const AnalysisResult& result = parsedRich();
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    // The temporary pointer lives until the call ends, and the static inside
    // `validatorsVocabulary` keeps the registry itself alive.
    Validator().validate(result, *validatorsVocabulary(), list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(registryRule<SingleChildValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(registryRule<SliverPlacementValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(registryRule<ViewportIntrinsicsValidator>)->Unit(benchmark::kMillisecond);
BENCHMARK(registryRule<NestedScrollerValidator>)->Unit(benchmark::kMillisecond);

void macroRule(benchmark::State& state) {
  // The text has to be the one the shared result was parsed from. Both come from
  // `richDocument(kLines)`, so changing the size in one place only would leave the tree's
  // positions pointing into the wrong text.
  const std::string text = richDocument(kLines);
  const AnalysisResult& result = parsedRich();
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    MacroCallValidator().validate(result, text, list);
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(macroRule)->Unit(benchmark::kMillisecond);

void lifecycleRule(benchmark::State& state) {
  const std::string text = richDocument(kLines);
  const AnalysisResult& result = parsedRich();
  for (auto _ : state) {
    std::vector<Diagnostic> list;
    // Of the two names passed, only `JsonData` occurs in the generated text, once per block, so
    // 1000 times. Building the name list is part of each timed round.
    LifecycleSlotsValidator().validate(result, text, list, {"JsonData", "HttpData"});
    benchmark::DoNotOptimize(list.data());
  }
}
BENCHMARK(lifecycleRule)->Unit(benchmark::kMillisecond);

void scriptsOfLargestCjkFont(benchmark::State& state) {
  // The file is read once before the loop, so disk time is left out. The path is fixed, so figures
  // from two machines compare only if both hold the same font there.
  const std::vector<std::uint8_t> bytes =
      base::readFileBytes("/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf");
  for (auto _ : state) benchmark::DoNotOptimize(FontCoverage::scriptsOf(bytes));
}
BENCHMARK(scriptsOfLargestCjkFont)->Unit(benchmark::kMillisecond);

}  // namespace
