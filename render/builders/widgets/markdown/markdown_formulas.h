#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tovik::render {

// The formulas of a Markdown text taken out before it is parsed, so that "_" and "*" inside them
// mark nothing: each stands in the text as a private-use placeholder. "$$…$$" becomes a
// paragraph of its own; "$…$" stays within its line when it opens before a non-space and closes
// after one, not followed by a digit (so "$5 and $6" stays money). Code, fenced or inline, and
// "\$" are left as written.
struct MarkdownFormula {
  std::string tex;
  bool display = false;
  bool operator==(const MarkdownFormula&) const = default;
};
struct MarkdownWithFormulas {
  std::string text;
  std::vector<MarkdownFormula> formulas;
};
MarkdownWithFormulas extractMarkdownFormulas(std::string_view markdown);

// A piece of a run's text: plain text, or the index of a formula.
struct MarkdownPiece {
  std::string text;
  int formula = -1;
};
std::vector<MarkdownPiece> splitFormulaPlaceholders(std::string_view text);
bool hasFormulaPlaceholder(std::string_view text);
// Code, which is never split at placeholders, with the placeholder characters it was written
// with, which extractMarkdownFormulas escapes there as everywhere.
std::string restoreFormulaLiterals(std::string_view code);

}  // namespace tovik::render
