/*
 * Analyzes a document by parsing it into an element tree, running validators that append to the
 * result's one list of findings, and dropping the suppressed ones at the end. An observer handed
 * to the parser records problems met on the way, which addDegradedReferences later turns into
 * findings. The synchronous path shares the text rules with a second thread on large texts, while
 * the asynchronous one awaits the parse and the data shape check and also checks assets.
 * Collaborators decide what runs: without a registry the element pass is left out. Setting the
 * abandoned flag ends either path with AnalysisAbandoned at its next check.
 */
#include "analysis/diagnostics/tovik_document_analyzer.h"

#include <algorithm>
#include <iterator>
#include <optional>
#include <string>

#include "analysis/catalog/tovik_asset_catalog.h"
#include "analysis/catalog/tovik_font_catalog.h"
#include "analysis/catalog/tovik_theme_catalog.h"
#include "analysis/diagnostics/diagnostic_suppressions.h"
#include "analysis/diagnostics/document_analyzer_messages.h"
#include "analysis/diagnostics/element_pass.h"
#include "analysis/diagnostics/text_rules.h"
#include "analysis/metadata/builder_registry.h"
#include "analysis/parser/analyzing_observer.h"
#include "analysis/parser/analyzing_parser.h"
#include "analysis/shape/data_shape_validator.h"
#include "analysis/validators/assets/asset_ref_validator.h"
#include "analysis/validators/duplicates/duplicate_anchor_validator.h"
#include "analysis/validators/expressions/builtin_functions_once.h"
#include "analysis/validators/layout/nested_scroller_validator.h"
#include "language/elements/tovik_root_element.h"
#include "language/parser/tovik_element_parser.h"
#include "analysis/validators/macros/macro_call_validator.h"
#include "analysis/validators/layout/single_child_validator.h"
#include "analysis/validators/layout/sliver_placement_validator.h"
#include "analysis/validators/layout/viewport_intrinsics_validator.h"
#include "analysis/validators/slots/lifecycle_slots_validator.h"
#include "analysis/validators/slots/scaffold_slots_validator.h"
#include "analysis/validators/styles/border_style_validator.h"
#include "analysis/validators/styles/decoration_conflict_validator.h"
#include "analysis/validators/styles/visibility_instead_of_if_validator.h"
#include "analysis/validators/fonts/font_family_validator.h"
#include "analysis/validators/theme_token_validator.h"
#include "language/elements/tovik_object_element.h"
#include "language/elements/element_tree_walk.h"

namespace tovik::analysis {

using language::TovikElement;
using language::TovikElementPtr;

namespace {

// Searches depth first, testing a child before its descendants, and returns the first import that
// names `path`, or nullptr. The element passed in is not tested itself. The pointer is borrowed
// from the tree and is valid only as long as the tree is.
const TovikElement* findImportNaming(const TovikElement& element, const std::string& path,
                                     const std::string& sourcePath) {
  for (const TovikElementPtr& child : element.childElements()) {
    if (child->kind() == language::TovikElementKind::import) {
      for (const language::TovikValue& value : child->positional) {
        if (!value.isText()) continue;
        const std::string& written = value.asText();
        // The path is compared as written and again after normalizing against sourcePath, so an
        // import is found whichever of the two forms the observer recorded.
        if (written == path || language::TovikRootElement::normalizePath(sourcePath, written) == path) {
          return child.get();
        }
      }
    }
    if (const TovikElement* found = findImportNaming(*child, path, sourcePath)) return found;
  }
  return nullptr;
}

}  // namespace

TovikDocumentAnalyzer::TovikDocumentAnalyzer(AnalyzerCollaborators collaborators)
    : collaborators_(std::move(collaborators)) {
  // The sweep types expressions in its element pass before any text rule has run, so the
  // built-in functions are in the table from the first analysis on, renderer or not.
  ensureExpressionFunctionsRegistered();
}

// The two fixed names come first, then the registry's, without repeats: a registry that gives
// HttpData and Feed yields JsonData, HttpData, Feed. Without a registry the list is just the fixed
// pair.
std::vector<std::string> TovikDocumentAnalyzer::dataSourceNames() const {
  std::vector<std::string> names{"JsonData", "HttpData"};
  if (collaborators_.registry) {
    for (std::string& name : collaborators_.registry->variantContainerNames()) {
      if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(std::move(name));
    }
  }
  return names;
}

// Turns what the observer noted during the parse into findings, one kind after another, so the
// order of the loops is the order in the list. Offsets become points through the result's map.
// Where only a name was recorded, the finding is placed at the document's start.
void TovikDocumentAnalyzer::addDegradedReferences(AnalysisResult& result, const AnalyzingObserver& observer,
                                                  const std::string& sourcePath) const {
  const SourceMap& map = result.sourceMap();
  auto& list = result.diagnostics;
  for (const std::string& path : observer.missingImports) {
    // Three things can leave the range unset: no tree, no import in it that names this path, or an
    // import whose range is not known. The finding is still made then, at offset 0.
    const TovikElement* import = result.tree() ? findImportNaming(*result.tree(), path, sourcePath) : nullptr;
    std::optional<SourceRange> range = import != nullptr ? result.rangeOfElement(*import) : std::nullopt;
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, range.value_or(map.pointRange(0)),
                                          "import_not_found", importNotFoundMessages(path)));
  }
  for (const auto& [offset, spaces] : observer.oddIndents) {
    const std::string n = std::to_string(spaces);
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::warning, map.pointRange(offset), "indent_odd",
                                          indentOddMessages(n)));
  }
  for (const std::int64_t offset : observer.tabIndents) {
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.pointRange(offset), "indent_tab",
                                          indentTabMessages()));
  }
  for (const auto& [offset, spaces] : observer.detachedRoots) {
    const std::string n = std::to_string(spaces);
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.pointRange(offset), "detached_roots",
                                          detachedRootsMessages(n)));
  }
  for (const std::string& name : observer.unresolvedMacros) {
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.pointRange(0), "unresolved_macro",
                                          unresolvedMacroMessages(name)));
  }
  for (const std::string& name : observer.macrosTooDeep) {
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.pointRange(0), "parse_error",
                                          macroTooDeepMessages(name, language::kTovikMaxNestingLevel)));
  }
  for (const std::string& name : observer.macrosOverBudget) {
    list.push_back(diagnosticWithMessages(DiagnosticSeverity::error, map.pointRange(0), "parse_error",
                                          macroOverBudgetMessages(name, language::kTovikMaxExpandedElements)));
  }
  // Located the same way as a missing import, with the same fallback to the start of the document.
  for (const std::string& path : observer.importsOverLimit) {
    const TovikElement* import = result.tree() ? findImportNaming(*result.tree(), path, sourcePath) : nullptr;
    std::optional<SourceRange> range = import != nullptr ? result.rangeOfElement(*import) : std::nullopt;
    list.push_back(diagnosticWithMessages(
        DiagnosticSeverity::error, range.value_or(map.pointRange(0)), "parse_error",
        importOverLimitMessages(path, language::TovikElementParser::kMaxImports)));
  }
}

// Needs a registry, which is dereferenced without a test here, so both callers check for one
// first. Every validator appends to the same list, and their sequence decides the order of the
// findings.
void TovikDocumentAnalyzer::runElementPass(AnalysisResult& result, std::string_view text) const {
  // The project kinds are asked for once in each pass. With no callback, or with kinds that lack
  // "website", the element pass gets WebTarget::none.
  const bool website = collaborators_.projectKinds && collaborators_.projectKinds().contains("website");
  const BuilderRegistry& registry = *collaborators_.registry;
  ElementPass(registry, website ? WebTarget::website : WebTarget::none).validate(result, text);
  auto& list = result.diagnostics;
  SingleChildValidator().validate(result, registry, list);
  SliverPlacementValidator().validate(result, registry, list);
  ViewportIntrinsicsValidator().validate(result, registry, list);
  DecorationConflictValidator().validate(result, list);
  BorderStyleValidator().validate(result, list);
  VisibilityInsteadOfIfValidator().validate(result, list);
  NestedScrollerValidator().validate(result, registry, list);
}

// The check is skipped both when no catalog callback was given and when the callback returns null.
// The local shared_ptr keeps the catalog alive until the validator, which is given a reference to
// it, has finished.
void TovikDocumentAnalyzer::runThemeCheck(AnalysisResult& result, std::string_view text) const {
  if (!collaborators_.themeCatalog) return;
  const std::shared_ptr<const TovikThemeCatalog> catalog = collaborators_.themeCatalog();
  if (catalog) ThemeTokenValidator(*catalog).validate(text, result.sourceMap(), result.diagnostics);
}

void TovikDocumentAnalyzer::runFontCheck(AnalysisResult& result, std::string_view text) const {
  if (!collaborators_.fontCatalog) return;
  const std::shared_ptr<const TovikFontCatalog> catalog = collaborators_.fontCatalog();
  if (catalog) FontFamilyValidator(*catalog).validate(text, result.sourceMap(), result.diagnostics);
}

// Unlike the theme and font checks, this one runs even without a catalog: the validator then gets
// an empty one.
void TovikDocumentAnalyzer::runAssetCheck(AnalysisResult& result, std::string_view text) const {
  std::shared_ptr<const TovikAssetCatalog> catalog;
  if (collaborators_.assetCatalog) catalog = collaborators_.assetCatalog();
  // The conditional yields a temporary catalog in both cases, and it lives to the end of the
  // statement, which covers the validate call.
  AssetRefValidator(catalog ? *catalog : TovikAssetCatalog{}).validate(text, result.sourceMap(), result.diagnostics);
}

namespace {

// The analysis of a text that could not be parsed: an empty tree and one error at its start.
AnalysisResult unparsedAnalysis(const SourceMap& map, std::string message, const std::string& sourcePath) {
  // The parser itself makes the empty root, so the result has the same kind of tree as any other
  // analysis. The map comes from the caller and stays that of the text that failed.
  auto empty = language::TovikElementParser::fromString("", nullptr, nullptr, sourcePath);
  AnalysisResult result(nullptr, std::move(empty), map);
  // The nullopt leaves the Russian message absent; only the English one is given.
  result.diagnostics.push_back(
      Diagnostic{DiagnosticSeverity::error, map.pointRange(0), std::move(message), "parse_error", std::nullopt});
  return result;
}

// A text whose offsets do not fit a location is refused before anything reads it. (The
// synchronous analysis throws instead, as it does for any parse failure.)
std::optional<AnalysisResult> refusedAsTooLarge(std::string_view text, const std::string& sourcePath) {
  // The limit is inclusive: a text of exactly kMaxTextBytes is still analyzed.
  if (text.size() <= SourceMap::kMaxTextBytes) return std::nullopt;
  // A default map is used because building a real one would mean reading the text that is being
  // refused.
  return unparsedAnalysis(SourceMap(),
                          "the document is larger than " + std::to_string(SourceMap::kMaxTextBytes) +
                              " bytes and is not analyzed",
                          sourcePath);
}

// The text rules that read the tree as well: the macro calls and the anchors.
void runTreeTextRules(AnalysisResult& result, std::string_view text) {
  MacroCallValidator().validate(result, text, result.diagnostics);
  DuplicateAnchorValidator().validate(result, result.diagnostics);
}

}  // namespace

// Runs the text rules in sequence on the calling thread, then the two that need the tree. The
// synchronous path reaches the same order of findings by inserting the text rules' findings before
// those of the tree rules.
void TovikDocumentAnalyzer::runTextValidators(AnalysisResult& result, std::string_view text) {
  runTextRules(text, result.sourceMap(), result.diagnostics);
  runTreeTextRules(result, text);
}

void TovikDocumentAnalyzer::runSlotValidators(AnalysisResult& result, std::string_view text) const {
  LifecycleSlotsValidator().validate(result, text, result.diagnostics, dataSourceNames());
  ScaffoldSlotsValidator().validate(result, result.diagnostics);
}

void TovikDocumentAnalyzer::applySuppressions(AnalysisResult& result, std::string_view text) {
  const DiagnosticSuppressions suppressions = DiagnosticSuppressions::parse(text);
  if (suppressions.isEmpty()) return;
  std::erase_if(result.diagnostics, [&](const Diagnostic& d) { return suppressions.suppresses(d.code, d.range.start.line); });
}

AnalysisResult TovikDocumentAnalyzer::analyze(std::string_view text) const {
  // Registered before either thread reads the functions: the mount evaluates with them too.
  ensureExpressionFunctionsRegistered();
  // Started before the parse, so that on a large text the rules run while this thread parses. If
  // anything below throws, the destructor stops the thread after its current rule and joins it.
  // `text` is only viewed, so the caller's buffer must last for the whole call.
  TextRulesBeside textRules(text);
  AnalyzingObserver observer;
  // The lambda holds its own copy of the pointer, and without a flag it does nothing. Relaxed
  // order is enough because the flag is only a request to stop: no other data is read on the
  // strength of it.
  const auto goOn = [abandoned = collaborators_.abandoned] {
    if (abandoned && abandoned->load(std::memory_order_relaxed)) throw AnalysisAbandoned();
  };
  if (collaborators_.abandoned) observer.goOn = goOn;
  AnalysisResult result = AnalyzingParser::parse(text, &observer);
  goOn();
  // Only appended to from here on: the text rules' findings go in here, in their order, once
  // they are all read.
  const std::size_t textRulesAt = result.diagnostics.size();
  runTreeTextRules(result, text);
  runFontCheck(result, text);
  runThemeCheck(result, text);
  runSlotValidators(result, text);
  addDegradedReferences(result, observer, "");
  goOn();
  if (collaborators_.registry) {
    // The registry checks depend on a tree that mounts. A failure to mount leaves out the element
    // pass alone, and the findings gathered so far are kept.
    bool mounted = true;
    try {
      if (result.tree()) language::mountElementTree(*result.tree());
    } catch (const std::exception&) {
      // A tree that cannot be mounted is not checked against the vocabulary.
      mounted = false;
    }
    if (mounted) {
      try {
        runElementPass(result, text);
      } catch (const std::exception&) {
        // The findings made before the failure stay.
      }
    }
  }
  // Takes over the rules the thread has not started, waits for it, and rethrows the first failure
  // in rule order. That exception is not caught here, so it ends the analysis.
  std::vector<Diagnostic> found = textRules.finish(result.sourceMap());
  // With 5 findings from the parse, 3 from later checks and 2 from the text rules, the two go in
  // at index 5 and the three move to 7 through 9. An index is remembered instead of an iterator,
  // because the appends in between may reallocate the list.
  result.diagnostics.insert(result.diagnostics.begin() + static_cast<std::ptrdiff_t>(textRulesAt),
                            std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  // Comes after the insertion above, or the text rules' findings would escape suppression.
  applySuppressions(result, text);
  // The result is kept while its document is open: a list grown finding by finding holds up to
  // twice its findings' room.
  result.diagnostics.shrink_to_fit();
  return result;
}

base::Future<AnalysisResult> TovikDocumentAnalyzer::analyzeAsync(std::string text, std::string sourcePath,
                                                                 language::TovikImportLoader loader) const {
  // The text moves into shared ownership so that it can outlive this call, which returns before
  // the work need be done.
  return analyzeAsync(std::make_shared<const std::string>(std::move(text)), std::move(sourcePath), std::move(loader));
}

// survives-wait(this): every caller keeps the analyzer in the frame that waits for it (a local, or a shared
// pointer).
base::Future<AnalysisResult> TovikDocumentAnalyzer::analyzeAsync(std::shared_ptr<const std::string> shared,
                                                                 std::string sourcePath,
                                                                 language::TovikImportLoader loader) const {
  // The reference stays valid across the awaits because `shared` is a by-value parameter, which
  // the coroutine's frame holds until it ends.
  const std::string& text = *shared;
  // The size test precedes the map: offsets beyond the limit do not fit a location.
  if (auto refused = refusedAsTooLarge(text, sourcePath)) co_return std::move(*refused);
  SourceMap map = SourceMap::fromString(text);
  auto observer = std::make_unique<AnalyzingObserver>();
  // The observer gets the map before the parse starts, and the same map later goes into the
  // result, so both speak of the same positions.
  observer->setSourceMap(map);
  const auto goOn = [abandoned = collaborators_.abandoned] {
    if (abandoned && abandoned->load(std::memory_order_relaxed)) throw AnalysisAbandoned();
  };
  if (collaborators_.abandoned) observer->goOn = goOn;
  language::TovikRootElementPtr root;
  std::exception_ptr failure;
  try {
    root = co_await language::TovikElementParser::asyncFromString(text, sourcePath, loader, observer.get());
  } catch (...) {
    // The exception is only stored here and is sorted by type once the await is over.
    failure = std::current_exception();
  }
  if (failure) {
    std::string message = "parse failed";
    try {
      // Rethrown to learn its type. Being abandoned is not a parse failure, so it goes on to the
      // caller, and its handler stands first because handlers are tried in order. Other exceptions
      // become the text of a parse_error finding, and one that is not a std::exception keeps the
      // default message.
      std::rethrow_exception(failure);
    } catch (const AnalysisAbandoned&) {
      throw;
    } catch (const std::exception& error) {
      message = error.what();
    } catch (...) {
    }
    co_return unparsedAnalysis(map, std::move(message), sourcePath);
  }
  // The flag may have been set while the parse was awaited, so it is read again before the
  // validators start.
  goOn();
  AnalysisResult result(observer->elementSpans, std::move(root), map, {}, observer->paramLineOwners);
  if (collaborators_.registry) runElementPass(result, text);
  goOn();
  runTextValidators(result, text);
  goOn();
  runThemeCheck(result, text);
  runFontCheck(result, text);
  runAssetCheck(result, text);
  addDegradedReferences(result, *observer, sourcePath);
  goOn();
  // The validator is given `shared` itself, so it can hold the text across its own waits. The
  // temporary validator lives until the whole co_await statement is finished, not just until the
  // call returns.
  if (result.tree()) {
    std::vector<Diagnostic> found =
        co_await DataShapeValidator().validate(*result.tree(), shared, result.sourceMap(), loader, dataSourceNames());
    result.diagnostics.insert(result.diagnostics.end(), found.begin(), found.end());
  }
  runSlotValidators(result, text);
  // Placed after the data shape and slot findings, so those can be suppressed as well.
  applySuppressions(result, text);
  result.diagnostics.shrink_to_fit();
  co_return result;
}

}  // namespace tovik::analysis
