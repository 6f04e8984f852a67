#include "editor/preview/panel/runtime_issue_lines.h"

#include <algorithm>
#include <utility>

#include "base/text/utf8.h"
#include "editor/preview/panel/shared_text_ends.h"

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
  marks_.push_back(Mark{});
  markFrom(Mark{}, text_->size(), marks_);
  marks_.shrink_to_fit();
}

RuntimeIssueLines::Mark RuntimeIssueLines::markFrom(Mark at, std::size_t until, std::vector<Mark>& marks) const {
  const std::string& whole = *text_;
  until = std::min(until, whole.size());
  std::size_t next = at.byte + kMarkBytes;
  while (at.byte < until) {
    stepOver(whole, at.byte, at.unit, at.line);
    if (at.byte >= next && at.byte < whole.size()) {
      marks.push_back(at);
      next = at.byte + kMarkBytes;
    }
  }
  return at;
}

void RuntimeIssueLines::follow(std::shared_ptr<const std::string> text, const TextChange& change) {
  if (!text) text = std::make_shared<const std::string>();
  if (text == text_) return;
  const std::string& before = *text_;
  const std::string& after = *text;
  const std::size_t shorter = std::min(before.size(), after.size());
  const bool known = change.between(text_, text);
  const std::size_t prefix = known ? change.prefix : sharedPrefixBytes(before, after, shorter);
  const std::size_t suffix = known ? change.suffix : sharedSuffixBytes(before, after, shorter - prefix);
  // A mark is kept where every byte before it is unchanged, and moved where it stands in the
  // unchanged end (a lead byte there starts a code point in both texts).
  const std::size_t changedEnd = before.size() - suffix;
  const auto kept = std::find_if(marks_.begin(), marks_.end(), [&](const Mark& mark) { return mark.byte >= prefix; });
  const auto moved = std::find_if(kept, marks_.end(), [&](const Mark& mark) { return mark.byte >= changedEnd; });
  std::vector<Mark> marks(marks_.begin(), kept);
  if (marks.empty()) marks.push_back(Mark{});
  const std::shared_ptr<const std::string> old = std::exchange(text_, std::move(text));
  if (moved == marks_.end()) {
    markFrom(marks.back(), text_->size(), marks);
  } else {
    const std::size_t target = moved->byte - before.size() + after.size();
    const Mark reached = markFrom(marks.back(), target, marks);
    if (reached.byte != target) {
      // The change split what the scan reads as one code point: read the rest again.
      markFrom(reached, text_->size(), marks);
    } else {
      const std::int64_t units = reached.unit - moved->unit;
      const std::int64_t lines = reached.line - moved->line;
      for (auto it = moved; it != marks_.end(); ++it)
        marks.push_back({it->byte - before.size() + after.size(), it->unit + units, it->line + lines});
    }
  }
  marks_ = std::move(marks);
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
