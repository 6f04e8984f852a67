#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The lines of a fix run's input text, by byte offset. Only line feeds end lines.
class AutofixLineTable {
 public:
  explicit AutofixLineTable(std::string_view text);

  [[nodiscard]] std::size_t lineCount() const { return starts_.size(); }
  [[nodiscard]] std::size_t startOf(std::size_t line) const { return starts_[line]; }
  // Where the line's text ends, before its line feed.
  [[nodiscard]] std::size_t endOf(std::size_t line) const;
  [[nodiscard]] std::string_view textOf(std::size_t line) const;
  // Leading space characters; tabs do not count.
  [[nodiscard]] std::size_t indentOf(std::size_t line) const;
  [[nodiscard]] bool isBlank(std::size_t line) const;
  // The line and, when an element starts there, every more deeply indented line below it;
  // blank lines inside are skipped without ending the run.
  [[nodiscard]] std::vector<std::size_t> subtreeLineIndices(std::size_t line) const;

 private:
  std::string_view text_;
  std::vector<std::size_t> starts_;
};

}  // namespace tovik::analysis
