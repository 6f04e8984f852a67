#include "editor/preview/panel/previewable_text_check.h"

#include <algorithm>

#include "base/text/utf8.h"
#include "editor/preview/panel/shared_text_ends.h"

namespace tovik::editor {
namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

}  // namespace

bool previewableText(std::string_view text) {
  return text.find('\0') == std::string_view::npos && base::isValidUtf8(text);
}

bool PreviewableTextCheck::operator()(const std::shared_ptr<const std::string>& text) {
  if (!text) return true;
  const std::shared_ptr<const std::string> before = last_.lock();
  if (before == text) return true;
  bool previewable = false;
  if (!before) {
    previewable = previewableText(*text);
  } else {
    const std::string& after = *text;
    const std::size_t shorter = std::min(before->size(), after.size());
    const std::size_t prefix = sharedPrefixBytes(*before, after, shorter);
    const std::size_t suffix = sharedSuffixBytes(*before, after, shorter - prefix);
    // From a code point's first byte in the unchanged start to one in the unchanged end: the
    // bytes around are those of the previewable text before, whole code points of it.
    std::size_t start = prefix > 0 ? prefix - 1 : 0;
    while (start > 0 && continuationByte(after[start])) --start;
    std::size_t end = after.size() - suffix;
    while (end < after.size() && continuationByte(after[end])) ++end;
    previewable = previewableText(std::string_view(after).substr(start, end - start));
  }
  if (previewable) last_ = text;
  return previewable;
}

}  // namespace tovik::editor
