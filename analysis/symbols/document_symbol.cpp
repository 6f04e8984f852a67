/*
 * Writes outline entries as JSON, each with its kind as a word, its range as line and column
 * pairs, and its children through the same method, so the output nests as deeply as the entries
 * do.
 */
#include "analysis/symbols/document_symbol.h"

#include "base/json/json.h"

namespace tovik::analysis {

const char* documentSymbolKindName(DocumentSymbolKind kind) {
  switch (kind) {
    case DocumentSymbolKind::element:
      return "element";
    case DocumentSymbolKind::macro:
      return "macro";
    case DocumentSymbolKind::reference:
      return "reference";
    case DocumentSymbolKind::import_:
      return "import_";
  }
  // Reached by a value outside the enumerators, which then reads as an element.
  return "element";
}

base::Json DocumentSymbol::toJson() const {
  auto point = [](const SourceLocation& location) {
    base::Json json = base::Json::object();
    json["line"] = location.line;
    json["column"] = location.column;
    return json;
  };
  base::Json json = base::Json::object();
  json["name"] = name;
  json["kind"] = documentSymbolKindName(kind);
  json["range"] = base::Json{{"start", point(range.start)}, {"end", point(range.end)}};
  // A leaf gets no `children` key, so readers must take its absence as an empty list.
  if (!children.empty()) {
    base::Json list = base::Json::array();
    for (const DocumentSymbol& child : children) list.push_back(child.toJson());
    json["children"] = std::move(list);
  }
  return json;
}

}  // namespace tovik::analysis
