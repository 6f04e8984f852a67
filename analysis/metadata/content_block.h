#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tovik::language {
class TovikElement;
}

namespace tovik::analysis {

// One paragraph or more of documentation.
struct DocBlock {
  std::string text;

  friend bool operator==(const DocBlock&, const DocBlock&) = default;
  [[nodiscard]] static DocBlock fromElement(const language::TovikElement& element);
};

// A document fragment shown as an example.
struct ExampleBlock {
  std::optional<std::string> title;
  std::string code;

  friend bool operator==(const ExampleBlock&, const ExampleBlock&) = default;
  [[nodiscard]] static ExampleBlock fromElement(const language::TovikElement& element);
};

using ContentBlock = std::variant<DocBlock, ExampleBlock>;

// The text of the first documentation block, if any.
[[nodiscard]] std::optional<std::string> summaryOf(const std::vector<ContentBlock>& content);

}  // namespace tovik::analysis
