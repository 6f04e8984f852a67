#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::analysis {

// The part of a large document a completion at one cursor depends on: the cursor's line, the
// lines it nests under, its own first `kCompletionScopeNestedLines` nested lines and the nearby
// other lines of its parent (its first `kCompletionScopeLeadingLines` and those within
// `kCompletionScopeNearLines` of the cursor), in document order; the other lines are left out,
// so analysing the text costs a few lines however long the document, the parent or the element.
struct CompletionScope {
  std::string text;
  // The cursor's offset in `text`, in UTF-16 units.
  std::int64_t offset = 0;
};

inline constexpr std::size_t kCompletionScopeLeadingLines = 32;
inline constexpr std::size_t kCompletionScopeNearLines = 64;
inline constexpr std::size_t kCompletionScopeNestedLines = kCompletionScopeLeadingLines + kCompletionScopeNearLines;

using CompletionScopeLine = std::function<std::string_view(std::size_t)>;

// The lines a line at a depth nests under, nearest first, as a scope found them. Finding them
// reads every line up to the outermost one, all of a large document for a line deep in it; a
// caller that types on one line keeps them while the lines above it stay as they were.
struct CompletionScopeParents {
  std::size_t line = 0;
  int depth = -1;
  // Nothing: a line between says its nesting by a rule the scope does not follow.
  std::optional<std::vector<std::size_t>> lines;
  // The first line the search read: lines from here to `line` decide what it found.
  std::size_t readFrom = 0;
};

// Nothing when the completion needs the whole document: a "$" reference (variables and macros
// come from anywhere), or nesting the line reader does not count by leading spaces ("^", a
// depth written in digits, a single "/"). With `parents` of this line and depth, their lines
// are taken as found; otherwise the parents found are put there.
[[nodiscard]] std::optional<CompletionScope> completionScopeAt(const CompletionScopeLine& lineAt,
                                                               std::size_t lineCount, std::size_t line,
                                                               std::size_t column,
                                                               CompletionScopeParents* parents = nullptr);

}  // namespace tovik::analysis
