#pragma once

#include <string>

#include "analysis/source/source_range.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

enum class SemanticTokenType {
  element,
  parameter,
  variable,
  macro,
  string,
  number,
  keyword,
  operator_,
  comment,
  expression,
};

[[nodiscard]] const char* semanticTokenTypeName(SemanticTokenType type);
// "SemanticTokenType." followed by the name.
[[nodiscard]] std::string toString(SemanticTokenType type);

// A coloured span on one line. Tokens found by the line scanner carry offset 0: only their
// line and column count.
struct SemanticToken {
  SourceRange range;
  SemanticTokenType type = SemanticTokenType::element;

  friend bool operator==(const SemanticToken&, const SemanticToken&) = default;

  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
