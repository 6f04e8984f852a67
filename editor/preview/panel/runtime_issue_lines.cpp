#include "editor/preview/panel/runtime_issue_lines.h"

#include <algorithm>

#include "base/text/utf8.h"

namespace tovik::editor {
namespace {

// Moves past the code point at `byte`, counting its UTF-16 units and a line feed.
void stepOver(const std::string& text, std::size_t& byte, std::int64_t& unit, std::int64_t& line) {
  const auto lead = static_cast<unsigned char>(text[byte]);
  if (lead < 0x80) {
    ++byte;
    ++unit;
    if (lead == '\n') ++line;
    return;
  }
  unit += base::decodeCodePoint(text, byte) >= 0x10000 ? 2 : 1;
}

}  // namespace

RuntimeIssueLines::RuntimeIssueLines(std::string file, std::shared_ptr<const std::string> text)
    : file_(std::move(file)), text_(text ? std::move(text) : std::make_shared<const std::string>()) {
  const std::string& whole = *text_;
  Mark at;
  marks_.push_back(at);
  std::size_t next = kMarkBytes;
  while (at.byte < whole.size()) {
    stepOver(whole, at.byte, at.unit, at.line);
    if (at.byte >= next && at.byte < whole.size()) {
      marks_.push_back(at);
      next = at.byte + kMarkBytes;
    }
  }
  marks_.shrink_to_fit();
}

std::int64_t RuntimeIssueLines::lineAt(std::int64_t offset) const {
  // The last mark at or before the offset, then the line feeds before it.
  const auto after = std::upper_bound(marks_.begin(), marks_.end(), offset,
                                      [](std::int64_t wanted, const Mark& mark) { return wanted < mark.unit; });
  Mark at = after == marks_.begin() ? marks_.front() : *(after - 1);
  const std::string& whole = *text_;
  while (at.byte < whole.size() && at.unit < offset) stepOver(whole, at.byte, at.unit, at.line);
  return at.line;
}

}  // namespace tovik::editor
