/*
 * Copies the text line by line and leaves out marked blocks. `dropping` holds the name of the
 * block being skipped and is empty while lines are kept.
 */
#include "web/client/runtime_members.h"

namespace tovik::web {

std::string runtimeWithMembers(std::string_view text, const std::set<std::string>& used) {
  std::string out;
  std::string dropping;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    start = end == std::string_view::npos ? text.size() : end + 1;
    if (line.starts_with("//+")) {
      std::string name(line.substr(3));
      // Markers inside a skipped block are ignored, so only the end marker with the block's own
      // name resumes copying.
      if (dropping.empty() && !used.contains(name)) dropping = name;
      continue;
    }
    if (line.starts_with("//-")) {
      if (line.substr(3) == dropping) dropping.clear();
      continue;
    }
    if (!dropping.empty()) continue;
    out += line;
    out += '\n';
  }
  // Each kept line got a line break, so the last one is taken back when the input did not end with
  // one.
  if (!out.empty() && !text.ends_with('\n')) out.pop_back();
  return out;
}

}  // namespace tovik::web
