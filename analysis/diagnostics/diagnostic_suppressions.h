#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::analysis {

// The ignore directives of one document: "// tovik:ignore <codes> <reason>" silences the codes
// on the next line of code, "// tovik:ignore-file <codes> <reason>" everywhere.
struct DiagnosticSuppressions {
  // Zero-based target line -> wire code -> reason.
  std::map<std::int64_t, std::map<std::string, std::string>> byLine;
  // Wire code -> reason.
  std::map<std::string, std::string> fileWide;

  friend bool operator==(const DiagnosticSuppressions&, const DiagnosticSuppressions&) = default;

  [[nodiscard]] static DiagnosticSuppressions parse(std::string_view text);
  [[nodiscard]] bool isEmpty() const { return byLine.empty() && fileWide.empty(); }
  [[nodiscard]] bool suppresses(std::string_view code, std::int64_t line) const;
};

// The text with a directive for `code` added: directly above the zero-based `line`, or at the
// top for the whole file when `line` is absent. An existing directive of the same kind is
// extended instead, and kept as it is when it already names the code.
[[nodiscard]] std::string insertIgnoreDirective(std::string_view text, std::string_view code,
                                                std::optional<std::int64_t> line, std::string_view reason);

}  // namespace tovik::analysis
