#pragma once

#include <string>
#include <vector>

#include "analysis/source/source_range.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

// `reference` is declared for outlines of other kinds; no operation gives it yet.
enum class DocumentSymbolKind { element, macro, reference, import_ };

[[nodiscard]] const char* documentSymbolKindName(DocumentSymbolKind kind);

// One entry of a document's outline.
struct DocumentSymbol {
  std::string name;
  DocumentSymbolKind kind = DocumentSymbolKind::element;
  SourceRange range;
  std::vector<DocumentSymbol> children;

  friend bool operator==(const DocumentSymbol&, const DocumentSymbol&) = default;

  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
