#include "editor/preview/panel/previewable_text_check.h"

#include <algorithm>
#include <cstring>

#include "base/text/utf8.h"

namespace tovik::editor {
namespace {

bool continuationByte(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

// How many bytes both texts begin with, compared a block at a time.
std::size_t previewablePrefix(const std::string& a, const std::string& b, std::size_t most) {
  constexpr std::size_t kBlock = 4096;
  std::size_t at = 0;
  while (at + kBlock <= most && std::memcmp(a.data() + at, b.data() + at, kBlock) == 0) at += kBlock;
  while (at < most && a[at] == b[at]) ++at;
  return at;
}

// How many bytes both texts end with, at most `most`.
std::size_t previewableSuffix(const std::string& a, const std::string& b, std::size_t most) {
  constexpr std::size_t kBlock = 4096;
  std::size_t at = 0;
  while (at + kBlock <= most &&
         std::memcmp(a.data() + a.size() - at - kBlock, b.data() + b.size() - at - kBlock, kBlock) == 0)
    at += kBlock;
  while (at < most && a[a.size() - at - 1] == b[b.size() - at - 1]) ++at;
  return at;
}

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
    const std::size_t prefix = previewablePrefix(*before, after, shorter);
    const std::size_t suffix = previewableSuffix(*before, after, shorter - prefix);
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
