#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "analysis/parser/analysis_result.h"
#include "base/async/future.h"
#include "language/parser/tovik_element_parser.h"

namespace tovik::analysis {

class AnalyzingObserver;
class BuilderRegistry;
struct TovikAssetCatalog;
struct TovikFontCatalog;
struct TovikThemeCatalog;

// What an analyzer works with, all optional and fixed at construction. Providers are called at
// each analysis, so a catalogue loaded later is used from the next analysis on.
struct AnalyzerCollaborators {
  std::shared_ptr<const BuilderRegistry> registry;
  // The open project's theme tokens and string keys; nothing means unknown, and no check runs.
  std::function<std::shared_ptr<const TovikThemeCatalog>()> themeCatalog = nullptr;
  // The open project's files; nothing means an empty catalogue (paths and formats still checked).
  std::function<std::shared_ptr<const TovikAssetCatalog>()> assetCatalog = nullptr;
  // The kinds of the open project's build configurations ("website" switches on web checks).
  std::function<std::set<std::string>()> projectKinds = nullptr;
  // The open project's fonts and writing scripts; nothing means unknown, and no check runs.
  std::function<std::shared_ptr<const TovikFontCatalog>()> fontCatalog = nullptr;
  // Set from another thread when nobody waits for the result any more: `analyzeAsync` then fails
  // with AnalysisAbandoned at its next pass instead of finishing work that is dropped, and so does
  // `analyze`.
  std::shared_ptr<const std::atomic<bool>> abandoned;
};

struct AnalysisAbandoned : std::runtime_error {
  AnalysisAbandoned() : std::runtime_error("analysis abandoned") {}
};

// Analyses one document into its findings: parse, validators in their fixed order, the parse's
// own observations, the vocabulary checks, then the document's ignore directives.
class TovikDocumentAnalyzer {
 public:
  explicit TovikDocumentAnalyzer(AnalyzerCollaborators collaborators = {});

  // While typing: no imports, no data. A parse failure reaches the caller.
  [[nodiscard]] AnalysisResult analyze(std::string_view text) const;
  // For sweeps and fixes: loads imports through `loader`. A parse failure becomes a single
  // "parse_error" finding.
  [[nodiscard]] base::Future<AnalysisResult> analyzeAsync(std::string text, std::string sourcePath,
                                                          language::TovikImportLoader loader) const;
  // The same of a text shared with its holder, which it reads in place.
  [[nodiscard]] base::Future<AnalysisResult> analyzeAsync(std::shared_ptr<const std::string> text,
                                                          std::string sourcePath,
                                                          language::TovikImportLoader loader) const;

  // "JsonData", "HttpData", then the registry's variant-container names.
  [[nodiscard]] std::vector<std::string> dataSourceNames() const;

 private:
  void addDegradedReferences(AnalysisResult& result, const AnalyzingObserver& observer,
                             const std::string& sourcePath) const;
  void runElementPass(AnalysisResult& result, std::string_view text) const;
  void runThemeCheck(AnalysisResult& result, std::string_view text) const;
  void runFontCheck(AnalysisResult& result, std::string_view text) const;
  void runAssetCheck(AnalysisResult& result, std::string_view text) const;
  // The eight text validators, the macro calls and the anchors, in their fixed order.
  static void runTextValidators(AnalysisResult& result, std::string_view text);
  void runSlotValidators(AnalysisResult& result, std::string_view text) const;
  static void applySuppressions(AnalysisResult& result, std::string_view text);

  AnalyzerCollaborators collaborators_;
};

}  // namespace tovik::analysis
