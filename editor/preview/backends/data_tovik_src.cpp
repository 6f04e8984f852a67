/*
 * Turns a page element's source mark into a file with line and column positions, and checks that a
 * source name stays within its folder. The mark is split first, and the reader is asked for the
 * file only when the start offset is readable.
 */
#include "editor/preview/backends/data_tovik_src.h"

#include <charconv>
#include <cstdint>
#include <filesystem>

#include "editor/core/edit/line_col.h"

namespace tovik::editor {
namespace {

std::optional<std::int64_t> dataTovikSrcOffset(std::string_view text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [stop, error] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so comparing stop with end turns down
  // text such as "12a".
  if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
  return value;
}

}  // namespace

std::optional<InspectorNodeSource> sourceFromDataTovikSrc(const std::optional<std::string>& value,
                                                          const WebSourceReader& reader) {
  if (!value) return std::nullopt;
  const std::string& text = *value;
  const std::size_t last = text.rfind(':');
  if (last == std::string::npos || last == 0) return std::nullopt;
  const std::size_t before = text.rfind(':', last - 1);
  if (before == std::string::npos || before == 0) return std::nullopt;
  // For "a:b.txt:10:25" the last two colons give the file "a:b.txt", start 10 and end 25.
  const std::string file = text.substr(0, before);
  const std::optional<std::int64_t> start = dataTovikSrcOffset(std::string_view(text).substr(before + 1, last - before - 1));
  const std::optional<std::int64_t> end = dataTovikSrcOffset(std::string_view(text).substr(last + 1));
  if (!start) return std::nullopt;
  const std::optional<std::string> content = reader(file);
  if (!content) return std::nullopt;
  InspectorNodeSource source;
  source.file = file;
  std::tie(source.line, source.column) = lineColAt(*content, *start);
  // An unreadable end does not void the source: only endLine and endColumn stay unset.
  if (end) {
    const auto [endLine, endColumn] = lineColAt(*content, *end);
    source.endLine = endLine;
    source.endColumn = endColumn;
  }
  return source;
}

bool isTovikFolderSourceName(const std::string& file) {
  if (file.empty() || file.front() == '/' || file.find('\0') != std::string::npos) return false;
  // Normalizing first folds inner steps: "a/../b" becomes "b" and passes, while "a/../../b"
  // becomes "../b" and does not.
  const std::string normal = std::filesystem::path(file).lexically_normal().generic_string();
  return !normal.empty() && normal != ".." && normal.rfind("../", 0) != 0;
}

}  // namespace tovik::editor
