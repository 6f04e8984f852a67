#include "base/text/whitespace.h"

#include "base/text/utf8.h"

namespace base {

bool isJsWhitespace(char32_t c) {
  switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
    case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

std::string_view trimStart(std::string_view text) {
  std::size_t offset = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    if (!isJsWhitespace(decodeCodePoint(text, next))) break;
    offset = next;
  }
  return text.substr(offset);
}

std::string_view trimEnd(std::string_view text) {
  std::size_t end = text.size();
  while (end > 0) {
    // Step back to the start of the last code point: over continuation bytes, at most three.
    std::size_t start = end - 1;
    while (start > 0 && end - start < 4 && (static_cast<unsigned char>(text[start]) & 0xC0) == 0x80) --start;
    std::size_t next = start;
    const char32_t c = decodeCodePoint(text, next);
    if (next != end || !isJsWhitespace(c)) break;
    end = start;
  }
  return text.substr(0, end);
}

std::string_view trim(std::string_view text) { return trimEnd(trimStart(text)); }

}  // namespace base
