/*
 * Gives token types their text names and writes a token as JSON. The JSON uses the bare type name,
 * while toString puts the enum's name before it.
 */
#include "analysis/highlighting/semantic_token.h"

#include "base/json/json.h"

namespace tovik::analysis {

const char* semanticTokenTypeName(SemanticTokenType type) {
  switch (type) {
    case SemanticTokenType::element: return "element";
    case SemanticTokenType::parameter: return "parameter";
    case SemanticTokenType::variable: return "variable";
    case SemanticTokenType::macro: return "macro";
    case SemanticTokenType::string: return "string";
    case SemanticTokenType::number: return "number";
    case SemanticTokenType::keyword: return "keyword";
    case SemanticTokenType::operator_: return "operator_";
    case SemanticTokenType::comment: return "comment";
    case SemanticTokenType::expression: return "expression";
  }
  // Reached only by a value outside the enumerators, such as one cast from an integer.
  return "element";
}

std::string toString(SemanticTokenType type) { return std::string("SemanticTokenType.") + semanticTokenTypeName(type); }

// Offsets are left out, because scanner tokens carry 0 there; a reader of the JSON must place
// tokens by line and column.
base::Json SemanticToken::toJson() const {
  auto point = [](const SourceLocation& location) {
    return base::Json{{"line", location.line}, {"column", location.column}};
  };
  base::Json json = base::Json::object();
  json["range"] = base::Json{{"start", point(range.start)}, {"end", point(range.end)}};
  json["type"] = semanticTokenTypeName(type);
  return json;
}

}  // namespace tovik::analysis
