#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "analysis/highlighting/semantic_token.h"

namespace tovik::analysis {

// Colours one line by character rules, without a parser: parameter names, strings, templates,
// braced expressions, numbers, booleans, references and comments. Columns count UTF-16 units.
class SemanticLineScanner {
 public:
  SemanticLineScanner(std::u16string_view line, std::int64_t lineIndex, std::vector<SemanticToken>& out)
      : line_(line), lineIndex_(lineIndex), out_(out) {}

  void scanFrom(std::size_t column);

 private:
  [[nodiscard]] std::size_t matchingBrace(std::size_t open) const;  // past the "}", or npos
  [[nodiscard]] std::size_t templateEnd(std::size_t dollar) const;
  [[nodiscard]] std::size_t quotedEnd(std::size_t quote) const;
  [[nodiscard]] std::size_t bareTokenEnd(std::size_t start) const;
  void classifyValue(std::size_t start, std::size_t end);
  void add(std::size_t start, std::size_t end, SemanticTokenType type);

  std::u16string_view line_;
  std::int64_t lineIndex_;
  std::vector<SemanticToken>& out_;
};

}  // namespace tovik::analysis
