#include "editor/widgets/code_editor/fold_state.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "base/text/whitespace.h"
#include "editor/widgets/code_editor/editor_text_utilities.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

int foldIndentOf(std::string_view line) {
  const auto end = std::find_if(line.begin(), line.end(), [](char c) { return c != ' '; });
  return static_cast<int>(end - line.begin());
}

// Blank when its leading white space runs to its end; stops at the first other character.
bool foldLineIsBlank(std::string_view line) {
  std::size_t offset = 0;
  while (offset < line.size()) {
    // An ASCII byte is its own code point: most lines are decided without decoding.
    const auto byte = static_cast<unsigned char>(line[offset]);
    if (byte < 0x80) {
      if (!base::isJsWhitespace(byte)) return false;
      ++offset;
      continue;
    }
    if (!base::isJsWhitespace(base::decodeCodePoint(line, offset))) return false;
  }
  return true;
}

bool FoldState::canFold(int line, const LineList& lines) const {
  const int count = static_cast<int>(lines.size());
  if (line < 0 || line >= count - 1) return false;
  const std::string_view text = lines.at(static_cast<std::size_t>(line));
  if (foldLineIsBlank(text)) return false;
  const int indent = foldIndentOf(text);
  for (int next = line + 1; next < count; ++next) {
    const std::string_view following = lines.at(static_cast<std::size_t>(next));
    if (foldLineIsBlank(following)) continue;
    return foldIndentOf(following) > indent;
  }
  return false;
}

int FoldState::foldEndLine(int line, const LineList& lines) const {
  const int count = static_cast<int>(lines.size());
  if (line < 0 || line >= count) return count - 1;
  const int indent = foldIndentOf(lines.at(static_cast<std::size_t>(line)));
  for (int next = line + 1; next < count; ++next) {
    const std::string_view following = lines.at(static_cast<std::size_t>(next));
    if (foldLineIsBlank(following)) continue;
    if (foldIndentOf(following) <= indent) return next - 1;
  }
  return count - 1;
}

void FoldState::toggleFold(int line, const LineList& lines) {
  if (collapsedLines_.contains(line)) {
    collapsedLines_.erase(line);
  } else if (canFold(line, lines)) {
    collapsedLines_.insert(line);
  }
  notifyListeners();
}

VisibleLines FoldState::computeVisibleLines(const LineList& lines) const {
  const int count = static_cast<int>(lines.size());
  std::vector<VisibleLines::Hidden> hidden;
  // A fold inside one already collapsed hides nothing more.
  int next = 0;
  for (auto line = collapsedLines_.lower_bound(0); line != collapsedLines_.end() && *line < count; ++line) {
    if (*line < next) continue;
    const int end = std::max(foldEndLine(*line, lines), *line) + 1;
    if (end > *line + 1) hidden.push_back({*line + 1, end});
    next = end;
  }
  return VisibleLines(count, std::move(hidden));
}

}  // namespace tovik::editor
