#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tovik::project {

enum class DiffRowKind { context, removed, added, gap };

// The kind's name as consumers pass it on ("context", "removed", "added", "gap").
std::string_view diffRowKindName(DiffRowKind kind);

struct DiffRow {
  DiffRowKind kind = DiffRowKind::context;
  std::string text;
  std::optional<int> oldLine;
  std::optional<int> newLine;
  int skipped = 0;
  int hunk = -1;
  bool operator==(const DiffRow&) const = default;
};

inline constexpr std::size_t kMaxDiffRows = 300;

// Unified display rows, at most 300 plus one overflow gap row; empty when nothing differs.
std::vector<DiffRow> unifiedDiffRows(std::string_view oldText, std::string_view newText);

// The new text with one hunk undone; absent when the index names no hunk or the hunk does not
// fit the new text. Lines keep their own line breaks and the new text's final-newline state.
std::optional<std::string> revertHunkAt(std::string_view oldText, std::string_view newText, int hunkIndex);

}  // namespace tovik::project
