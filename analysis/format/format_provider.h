#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

namespace tovik::analysis {

// Formatting would have changed what the document means; the caller keeps its text.
class FormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Re-indents a document: two spaces per tree level on every element line, the lines between
// elements following the element above. Nothing else on a line changes, nor the line count.
class FormatProvider {
 public:
  // Throws what the parser throws, and FormatError when the result would read differently.
  [[nodiscard]] std::string format(std::string_view text) const;
};

}  // namespace tovik::analysis
