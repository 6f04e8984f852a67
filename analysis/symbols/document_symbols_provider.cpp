#include "analysis/symbols/document_symbols_provider.h"

#include "analysis/parser/analysis_result.h"
#include "language/elements/tovik_element.h"

namespace tovik::analysis {

std::vector<DocumentSymbol> DocumentSymbolsProvider::getSymbols(const AnalysisResult& result) const {
  std::vector<FlatSymbol> flat;
  for (const auto& [element, range] : result.elements()) {
    if (!element || !element->name) continue;
    DocumentSymbolKind kind = DocumentSymbolKind::element;
    if (element->kind() == language::TovikElementKind::macros) {
      kind = DocumentSymbolKind::macro;
    } else if (*element->name == "import") {
      kind = DocumentSymbolKind::import_;
    }
    flat.push_back({DocumentSymbol{*element->name, kind, range, {}}, range.start.column});
  }
  if (flat.empty()) return {};
  return buildHierarchy(flat, 0, 0, flat.size());
}

std::vector<DocumentSymbol> DocumentSymbolsProvider::buildHierarchy(std::vector<FlatSymbol>& flat,
                                                                    std::int64_t minColumn, std::size_t from,
                                                                    std::size_t to) {
  std::vector<DocumentSymbol> symbols;
  std::size_t i = from;
  while (i < to) {
    const std::int64_t column = flat[i].column;
    if (column < minColumn) break;
    std::size_t j = i + 1;
    while (j < to && flat[j].column > column) ++j;
    DocumentSymbol symbol = std::move(flat[i].symbol);
    symbol.children = buildHierarchy(flat, column + 1, i + 1, j);
    symbols.push_back(std::move(symbol));
    i = j;
  }
  return symbols;
}

}  // namespace tovik::analysis
