#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "analysis/symbols/document_symbol.h"

namespace tovik::analysis {

class AnalysisResult;

// The outline of a document: elements, macro definitions and imports, nested by the start
// columns of their lines rather than by the element tree.
class DocumentSymbolsProvider {
 public:
  [[nodiscard]] std::vector<DocumentSymbol> getSymbols(const AnalysisResult& result) const;

 private:
  struct FlatSymbol {
    const std::string* name = nullptr;
    DocumentSymbolKind kind = DocumentSymbolKind::element;
    SourceRange range;
    std::int64_t column = 0;
  };
  [[nodiscard]] static std::vector<DocumentSymbol> buildHierarchy(const std::vector<FlatSymbol>& flat,
                                                                  std::int64_t minColumn, std::size_t from,
                                                                  std::size_t to);
};

}  // namespace tovik::analysis
