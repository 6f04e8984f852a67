#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tovik::analysis {

// The part of a large document a completion at one cursor depends on: the cursor's line, the
// lines it nests under, its own nested lines and the nearby other lines of its parent (its
// first `kCompletionScopeLeadingLines` and those within `kCompletionScopeNearLines` of the
// cursor), in document order; the other lines are left out, so analysing the text costs a few
// lines however long the document or the parent.
struct CompletionScope {
  std::string text;
  // The cursor's offset in `text`, in UTF-16 units.
  std::int64_t offset = 0;
};

inline constexpr std::size_t kCompletionScopeLeadingLines = 32;
inline constexpr std::size_t kCompletionScopeNearLines = 64;

using CompletionScopeLine = std::function<std::string_view(std::size_t)>;

// Nothing when the completion needs the whole document: a "$" reference (variables and macros
// come from anywhere), or nesting the line reader does not count by leading spaces ("^", a
// depth written in digits, a single "/").
[[nodiscard]] std::optional<CompletionScope> completionScopeAt(const CompletionScopeLine& lineAt,
                                                               std::size_t lineCount, std::size_t line,
                                                               std::size_t column);

}  // namespace tovik::analysis
