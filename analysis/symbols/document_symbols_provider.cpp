/*
 * Builds the outline in two passes: named elements are gathered into a flat list with their start
 * columns, then the list is nested by comparing columns alone. The flat entries point at names
 * held by the parse result, which must outlive the call, while the finished symbols own copies.
 */
#include "analysis/symbols/document_symbols_provider.h"

#include "analysis/parser/analysis_result.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

std::vector<DocumentSymbol> DocumentSymbolsProvider::getSymbols(const AnalysisResult& result) const {
  std::vector<FlatSymbol> flat;
  flat.reserve(result.elementSpans().size());
  for (const auto& [element, range] : result.elements()) {
    if (!element || !element->name) continue;
    DocumentSymbolKind kind = DocumentSymbolKind::element;
    if (element->kind() == language::TovikElementKind::macros) {
      kind = DocumentSymbolKind::macro;
    } else if (*element->name == "import") {
      kind = DocumentSymbolKind::import_;
    }
    flat.push_back({&*element->name, kind, range, range.start.column});
  }
  if (flat.empty()) return {};
  return buildHierarchy(flat, 0, 0, flat.size());
}

// Works on the half-open index range from `from` to `to`. Columns 0, 2, 4, 2 give one root with
// two children, the first of which holds the entry at 4.
std::vector<DocumentSymbol> DocumentSymbolsProvider::buildHierarchy(const std::vector<FlatSymbol>& flat,
                                                                    std::int64_t minColumn, std::size_t from,
                                                                    std::size_t to) {
  std::vector<DocumentSymbol> symbols;
  std::size_t i = from;
  while (i < to) {
    const std::int64_t column = flat[i].column;
    if (column < minColumn) break;
    // Deeper entries up to the next one at this column or left of it belong to this symbol; the
    // loop then resumes at `j`, past all of them.
    std::size_t j = i + 1;
    while (j < to && flat[j].column > column) ++j;
    symbols.push_back({*flat[i].name, flat[i].kind, flat[i].range, buildHierarchy(flat, column + 1, i + 1, j)});
    i = j;
  }
  return symbols;
}

}  // namespace tovik::analysis
