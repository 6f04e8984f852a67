/*
 * Runs whole documents through the analyzer, both synchronously and with a loader for imports, and
 * checks what reaches the caller: findings, exceptions, element spans and data source names. The
 * registry decides which names are known, so each test builds a small one or leaves it out. The
 * asynchronous cases create an event loop first and wait on the returned future.
 */
#include "analysis/diagnostics/tovik_document_analyzer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_observer.h"
#include "analysis/parser/analyzing_parser.h"
#include "base/loop/event_loop.h"

namespace tovik::analysis {
namespace {

// Keeps order and duplicates, so a comparison also catches a finding reported twice.
std::vector<std::string> codes(const AnalysisResult& result) {
  std::vector<std::string> out;
  for (const Diagnostic& d : result.diagnostics) out.push_back(d.code);
  return out;
}

TEST(TovikDocumentAnalyzer, WithoutARegistryNoVocabularyFindings) {
  // Neither name is a known element, yet without a registry there is nothing to judge them
  // against.
  const std::string text = "Colum\n  Zebra\n";
  const TovikDocumentAnalyzer analyzer;
  EXPECT_TRUE(analyzer.analyze(text).diagnostics.empty());
  base::EventLoop loop;
  auto loader = [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); };
  EXPECT_TRUE(base::waitFor(analyzer.analyzeAsync(text, "a.tovik", loader)).diagnostics.empty());
  EXPECT_EQ(analyzer.dataSourceNames(), (std::vector<std::string>{"JsonData", "HttpData"}));
}

TEST(TovikDocumentAnalyzer, SynchronousParseFailureReachesTheCaller) {
  const TovikDocumentAnalyzer analyzer;
  // The exception leaves analyze itself instead of becoming a finding, so synchronous callers must
  // be ready for it.
  EXPECT_ANY_THROW((void)analyzer.analyze("Text d: 1.5s\n"));
}

// An analysis nobody waits for any more ends inside the parse, which asks every so many elements
// whether to go on, and ends as abandoned, not as a parse failure.
TEST(TovikDocumentAnalyzer, AnAbandonedAnalysisEndsInsideTheParseAndIsNoParseFailure) {
  std::string text = "Column\n";
  // Ten intervals of elements give the parse many more chances to ask than the two that are
  // needed, so stopping late would raise the count.
  for (std::uint32_t i = 0; i < 10 * AnalyzingObserver::kGoOnElements; ++i) text += "  Text \"a\"\n";
  AnalyzingObserver observer;
  int asked = 0;
  observer.goOn = [&asked] {
    if (++asked == 2) throw AnalysisAbandoned();
  };
  EXPECT_THROW((void)AnalyzingParser::parse(text, &observer), AnalysisAbandoned);
  EXPECT_EQ(asked, 2) << "the parse went on after it was told to end";
  AnalyzerCollaborators collaborators;
  // The flag is set before the analysis starts, so both paths below must notice it and throw the
  // same type.
  collaborators.abandoned = std::make_shared<const std::atomic<bool>>(true);
  const TovikDocumentAnalyzer analyzer(collaborators);
  EXPECT_THROW((void)analyzer.analyze(text), AnalysisAbandoned);
  base::EventLoop loop;
  auto loader = [](const std::string&) { return base::makeReadyFuture(std::optional<std::string>()); };
  EXPECT_THROW((void)base::waitFor(analyzer.analyzeAsync(text, "a.tovik", loader)), AnalysisAbandoned);
}

TEST(TovikDocumentAnalyzer, ImportsLoadedAsynchronouslyLeaveNoSpans) {
  const auto registry = std::make_shared<const BuilderRegistry>(
      BuilderRegistry::fromTovik("Builder Column type: multiWidget\nBuilder Text\n  Argument orvoType: \"String\"\n"));
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{registry, {}});
  base::EventLoop loop;
  auto loader = [](const std::string& path) {
    // The imported document's own faults (an odd indent, an unknown element) are not this
    // document's findings.
    if (path == "tovik/lib.tovik") {
      return base::makeReadyFuture(std::optional<std::string>("@Card\n   Zebra\n"));
    }
    return base::makeReadyFuture(std::optional<std::string>());
  };
  const AnalysisResult result =
      base::waitFor(analyzer.analyzeAsync("import \"lib.tovik\"\nColumn\n  $Card\n", "tovik/main.tovik", loader));
  EXPECT_EQ(codes(result), std::vector<std::string>{});
  for (const auto& [element, range] : result.elements()) {
    EXPECT_NE(element->name, "Zebra");
    // The main text is 34 units long, so a span of its own elements ends well below 40.
    EXPECT_LT(range.end.offset, 40);
  }
}

TEST(TovikDocumentAnalyzer, VariantContainersAreDataSources) {
  const auto registry = std::make_shared<const BuilderRegistry>(
      BuilderRegistry::fromTovik("Builder Switcher variantContainer: true\nBuilder JsonData variantContainer: true\n"));
  const TovikDocumentAnalyzer analyzer(AnalyzerCollaborators{registry, {}});
  // The two built-in names come first and the registry's follow; JsonData is in both and is listed
  // once.
  EXPECT_EQ(analyzer.dataSourceNames(), (std::vector<std::string>{"JsonData", "HttpData", "Switcher"}));
}

}  // namespace
}  // namespace tovik::analysis
