/*
 * Builds the new text in one pass, copying the stretches between hits and putting the replacement
 * where each accepted hit was.
 */
#include "editor/widgets/code_editor/search_replace.h"

#include "base/text/utf8.h"
#include "editor/widgets/code_editor/compiled_search.h"
#include "editor/widgets/code_editor/line_list.h"

namespace tovik::editor {

std::optional<std::string> replaceAllHits(const LineList& lines, const CompiledSearch& search,
                                          const std::string& replacement) {
  std::string out;
  bool replaced = false;
  for (std::size_t index = 0; index < lines.size(); ++index) {
    const std::string_view line = lines.at(index);
    if (index > 0) out.push_back('\n');
    std::size_t copiedByte = 0;
    // The end of the last accepted hit in UTF-16 columns, for comparing hits; copiedByte is the
    // same place in bytes, for slicing the line.
    int lastEnd = 0;
    for (const SearchHit& hit : search.hitsInLine(line, static_cast<int>(index))) {
      // Literal hits may overlap ("aa" in "aaa"); a replacement takes them left to right.
      if (hit.start < lastEnd) continue;
      // Columns and bytes differ after non-ASCII text: in "éa" the "a" is at column 1 but byte 2.
      const std::size_t startByte = base::byteOffsetOfUtf16Unit(line, hit.start);
      const std::size_t endByte = base::byteOffsetOfUtf16Unit(line, hit.end);
      out.append(line, copiedByte, startByte - copiedByte);
      out.append(replacement);
      copiedByte = endByte;
      lastEnd = hit.end;
      replaced = true;
    }
    out.append(line, copiedByte, std::string::npos);
  }
  if (!replaced) return std::nullopt;
  return out;
}

}  // namespace tovik::editor
