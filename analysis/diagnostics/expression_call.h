#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

class TextOffsets;

// One function call found in raw document text. Offsets count UTF-16 units of the scanned
// text, plus the base offset the caller passed.
struct ExpressionCall {
  std::string name;
  bool isMember = false;
  std::optional<std::string> receiver;
  std::int64_t start = 0;
  std::int64_t nameEnd = 0;
  std::int64_t openParen = 0;

  friend bool operator==(const ExpressionCall&, const ExpressionCall&) = default;

  // "receiver.name()" or "name()".
  [[nodiscard]] std::string toString() const;
};

// Every identifier directly followed (after spaces or tabs) by "(", outside string literals and
// line comments, including the calls inside template placeholders, in source order.
[[nodiscard]] std::vector<ExpressionCall> expressionCallsIn(std::string_view source, std::int64_t offset = 0);
// The same over a whole document whose offsets table is at hand, so it is not built again.
[[nodiscard]] std::vector<ExpressionCall> expressionCallsIn(std::string_view source, const TextOffsets& units);

// The byte index just past the literal whose quote is at `quoteIndex` (a backslash skips the
// next character), or the source's length when it is not closed.
[[nodiscard]] std::size_t skipStringLiteral(std::string_view source, std::size_t quoteIndex);

[[nodiscard]] bool isIdentChar(char c);

}  // namespace tovik::analysis
