#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "analysis/parser/element_spans.h"
#include "analysis/source/source_map.h"
#include "language/parser/tovik_parse_observer.h"

namespace tovik::analysis {

// Records, while the parser reads, where elements and parameter lines stand and which lines are
// badly indented. The parser reports code-point offsets; everything here is kept in UTF-16 units
// of the analysed text.
class AnalyzingObserver : public language::TovikParseObserver {
 public:
  AnalyzingObserver();

  // The line table of the text being analysed; offsets are converted through it. Without one,
  // the first announced source provides it.
  void setSourceMap(SourceMap map);

  void onMissingImport(const std::string& path) override;
  void onUnresolvedMacro(const std::string& name) override;
  void onMacroTooDeep(const std::string& name) override;
  void onMacroOverBudget(const std::string& name) override;
  void onImportOverLimit(const std::string& path) override;
  void onElementParsed(language::TovikElement& element, std::int64_t start, std::int64_t end) override;
  void onOddIndent(std::int64_t offset, int spaces) override;
  void onTabIndent(std::int64_t offset) override;
  void onDetachedByIndent(std::int64_t offset, int spaces) override;
  // Only the outermost document of an asynchronous parse records positions.
  void onSource(const std::string& path, std::string_view text) override;

  std::shared_ptr<ElementSpans> elementSpans = std::make_shared<ElementSpans>();
  std::shared_ptr<ParamLineOwners> paramLineOwners = std::make_shared<ParamLineOwners>();
  std::vector<std::string> missingImports;
  std::vector<std::string> unresolvedMacros;
  // Macros whose usages were left unexpanded because they would nest too deep.
  std::vector<std::string> macrosTooDeep;
  // Macros whose usages were left unexpanded because their copies would pass the element budget.
  std::vector<std::string> macrosOverBudget;
  // Imports left unloaded because the document already loads as many as it may.
  std::vector<std::string> importsOverLimit;
  std::vector<std::pair<std::int64_t, int>> oddIndents;
  std::vector<std::int64_t> tabIndents;
  std::vector<std::pair<std::int64_t, int>> detachedRoots;
  bool recording = true;
  bool started = false;
  // Called every kGoOnElements elements the parser reads; it throws to end the parse (an analysis
  // nobody waits for any more would otherwise build a large document's whole tree first).
  std::function<void()> goOn;
  static constexpr std::uint32_t kGoOnElements = 1024;

 private:
  [[nodiscard]] std::int64_t units(std::int64_t codePointOffset) const;

  std::optional<SourceMap> map_;
  // Elements are announced in text order, so their offsets are converted reading forwards.
  mutable std::optional<TextOffsets::ForwardCursor> cursor_;
  std::optional<std::int64_t> lastTabOffset_;
  std::uint32_t sinceGoOn_ = 0;
};

}  // namespace tovik::analysis
