/*
 * Cuts a match line down to what a row can show and moves the highlight with it, counting in
 * UTF-16 units throughout.
 */
#include "editor/widgets/search_results/file_search_result.h"

#include <algorithm>

#include "base/text/utf8.h"

namespace tovik::editor {

MatchExcerpt matchLineExcerpt(const FileSearchMatch& match, int maxColumns) {
  const std::string& line = match.lineText ? *match.lineText : std::string();
  const std::size_t firstText = line.find_first_not_of(" \t");
  const std::string trimmed = firstText == std::string::npos ? std::string() : line.substr(firstText);
  const int removed = int(base::utf16Length(line) - base::utf16Length(trimmed));
  const int length = int(base::utf16Length(trimmed));
  int start = std::clamp(match.start - removed, 0, length);
  int end = std::clamp(match.end - removed, start, length);
  if (length <= maxColumns) return {trimmed, start, end};
  // A long line shows a window with some context before the hit.
  const int context = std::min(40, maxColumns / 4);
  // With 160 columns, a text of 300 and a hit at 100 to 105, the window runs from 60 to 220, and
  // the highlight becomes 41 to 46 because of the leading mark. The upper bound keeps the window
  // full for hits near the end.
  const int from = std::clamp(start - context, 0, std::max(0, length - maxColumns));
  const int to = std::min(length, from + maxColumns);
  std::string text = base::utf16Substring(trimmed, std::size_t(from), std::size_t(to));
  int shift = -from;
  if (from > 0) {
    text = "…" + text;
    shift += 1;
  }
  if (to < length) text += "…";
  const int shown = int(base::utf16Length(text));
  return {text, std::clamp(start + shift, 0, shown), std::clamp(end + shift, 0, shown)};
}

}  // namespace tovik::editor
