#pragma once

// ASCII identifiers (`[A-Za-z_][A-Za-z0-9_]*`) found by plain scans: lines of a document can be
// any length, and a backtracking matcher would recurse once per character.

#include <cstddef>
#include <optional>
#include <string_view>

namespace tovik::analysis {

[[nodiscard]] bool isIdentifierStart(char c);
[[nodiscard]] bool isIdentifierPart(char c);
[[nodiscard]] bool isIdentifier(std::string_view text);

// The identifier that ends `text`, starting at its leftmost possible place, or nothing.
[[nodiscard]] std::optional<std::string_view> trailingIdentifier(std::string_view text);

// One `name:` of a line: where it starts and the name without the colon.
struct KeyMatch {
  std::size_t start = 0;
  std::string_view name;
};

// The leftmost `name:` at or after `from`.
[[nodiscard]] std::optional<KeyMatch> nextKey(std::string_view line, std::size_t from);

}  // namespace tovik::analysis
