#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The lines of a text, split only at line feeds, as byte ranges (the line feed left out).
class TextLines {
 public:
  explicit TextLines(std::string_view text);

  [[nodiscard]] std::size_t size() const { return starts_.size(); }
  [[nodiscard]] std::string_view line(std::size_t index) const;
  [[nodiscard]] std::size_t startOf(std::size_t index) const { return starts_[index]; }
  // The line that holds the byte offset.
  [[nodiscard]] std::size_t lineAt(std::size_t byteOffset) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

// The number of characters of ECMAScript white space a line begins with.
[[nodiscard]] std::size_t scriptIndentOf(std::string_view line);
[[nodiscard]] bool isBlankScriptLine(std::string_view line);

}  // namespace tovik::analysis

namespace tovik::analysis {

// The number of spaces and tabs a line begins with.
[[nodiscard]] std::size_t spaceTabIndentOf(std::string_view line);

}  // namespace tovik::analysis
