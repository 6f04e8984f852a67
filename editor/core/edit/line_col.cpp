/*
 * Converts between line and column and UTF-16 offsets; line feeds are searched in bytes, and
 * TextOffsets translates between the two counts.
 */
#include "editor/core/edit/line_col.h"

#include <algorithm>

#include "analysis/source/text_offsets.h"

namespace tovik::editor {

std::int64_t offsetFromLineCol(std::string_view text, std::int64_t line, std::int64_t column) {
  std::size_t byte = 0;
  for (std::int64_t passed = 0; passed < line - 1; ++passed) {
    std::size_t feed = text.find('\n', byte);
    if (feed == std::string_view::npos) {
      byte = text.size();
      break;
    }
    byte = feed + 1;
  }
  analysis::TextOffsets offsets(text);
  return std::clamp<std::int64_t>(offsets.utf16FromByte(byte) + column, 0, offsets.utf16Length());
}

std::pair<std::int64_t, std::int64_t> lineColAt(std::string_view text, std::int64_t offset) {
  analysis::TextOffsets offsets(text);
  offset = std::clamp<std::int64_t>(offset, 0, offsets.utf16Length());
  std::size_t byte = offsets.byteFromUtf16(offset);
  std::string_view before = text.substr(0, byte);
  auto line = 1 + static_cast<std::int64_t>(std::count(before.begin(), before.end(), '\n'));
  std::size_t lastFeed = before.rfind('\n');
  std::size_t lineStart = lastFeed == std::string_view::npos ? 0 : lastFeed + 1;
  return {line, offset - offsets.utf16FromByte(lineStart)};
}

}  // namespace tovik::editor
