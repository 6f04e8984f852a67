#include "base/text/utf8.h"

#include <algorithm>

namespace base {
namespace {

bool isContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }
bool isHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

}  // namespace

char32_t decodeCodePoint(std::string_view text, std::size_t& offset) {
  const auto lead = static_cast<unsigned char>(text[offset]);
  if (lead < 0x80) {
    ++offset;
    return lead;
  }
  std::size_t length = 0;
  char32_t value = 0;
  char32_t minimum = 0;
  if ((lead & 0xE0) == 0xC0) {
    length = 2, value = lead & 0x1F, minimum = 0x80;
  } else if ((lead & 0xF0) == 0xE0) {
    length = 3, value = lead & 0x0F, minimum = 0x800;
  } else if ((lead & 0xF8) == 0xF0) {
    length = 4, value = lead & 0x07, minimum = 0x10000;
  } else {
    ++offset;
    return kReplacementCharacter;
  }
  if (offset + length > text.size()) {
    ++offset;
    return kReplacementCharacter;
  }
  for (std::size_t i = 1; i < length; ++i) {
    const auto byte = static_cast<unsigned char>(text[offset + i]);
    if (!isContinuation(byte)) {
      ++offset;
      return kReplacementCharacter;
    }
    value = (value << 6) | (byte & 0x3F);
  }
  if (value < minimum || value > 0x10FFFF) {
    ++offset;
    return kReplacementCharacter;
  }
  offset += length;
  return value;
}

void appendCodePoint(std::string& out, char32_t c) {
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c <= 0x10FFFF) {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    appendCodePoint(out, kReplacementCharacter);
  }
}

std::u32string toCodePoints(std::string_view text) {
  std::u32string result;
  result.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) result.push_back(decodeCodePoint(text, offset));
  return result;
}

std::string fromCodePoints(std::u32string_view codePoints) {
  std::string result;
  result.reserve(codePoints.size());
  for (char32_t c : codePoints) appendCodePoint(result, c);
  return result;
}

std::u16string toUtf16(std::string_view text) {
  std::u16string result;
  result.reserve(text.size());
  for (std::size_t offset = 0; offset < text.size();) {
    const char32_t c = decodeCodePoint(text, offset);
    if (c >= 0x10000) {
      const char32_t v = c - 0x10000;
      result.push_back(static_cast<char16_t>(0xD800 + (v >> 10)));
      result.push_back(static_cast<char16_t>(0xDC00 + (v & 0x3FF)));
    } else {
      result.push_back(static_cast<char16_t>(c));
    }
  }
  return result;
}

std::string fromUtf16(std::u16string_view units) {
  std::string result;
  result.reserve(units.size());
  for (std::size_t i = 0; i < units.size(); ++i) {
    const char32_t unit = units[i];
    if (isHighSurrogate(unit) && i + 1 < units.size() && isLowSurrogate(char32_t(units[i + 1]))) {
      appendCodePoint(result, 0x10000 + ((unit - 0xD800) << 10) + (units[i + 1] - 0xDC00));
      ++i;
    } else {
      appendCodePoint(result, unit);
    }
  }
  return result;
}

std::size_t codePointCount(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    decodeCodePoint(text, offset);
    ++count;
  }
  return count;
}

std::size_t utf16Length(std::string_view text) {
  std::size_t count = 0;
  for (std::size_t offset = 0; offset < text.size();) {
    // ASCII, most of any document, is one unit a byte without a decode.
    if (static_cast<unsigned char>(text[offset]) < 0x80) {
      ++offset;
      ++count;
      continue;
    }
    count += decodeCodePoint(text, offset) >= 0x10000 ? 2 : 1;
  }
  return count;
}

std::size_t byteOffsetOfCodePoint(std::string_view text, std::size_t codePointIndex) {
  std::size_t offset = 0;
  for (std::size_t index = 0; index < codePointIndex && offset < text.size(); ++index) decodeCodePoint(text, offset);
  return offset;
}

std::size_t byteOffsetOfUtf16Unit(std::string_view text, std::size_t unitIndex) {
  std::size_t offset = 0;
  std::size_t units = 0;
  while (offset < text.size()) {
    std::size_t next = offset;
    const std::size_t width = decodeCodePoint(text, next) >= 0x10000 ? 2 : 1;
    if (units + width > unitIndex) break;
    units += width;
    offset = next;
  }
  return offset;
}

std::size_t utf16IndexOfByte(std::string_view text, std::size_t byteOffset) {
  return utf16Length(text.substr(0, std::min(byteOffset, text.size())));
}

std::size_t codePointIndexOfByte(std::string_view text, std::size_t byteOffset) {
  return codePointCount(text.substr(0, std::min(byteOffset, text.size())));
}

std::string utf16Substring(std::string_view text, std::size_t start, std::size_t end) {
  std::u16string units = toUtf16(text);
  end = std::min(end, units.size());
  start = std::min(start, end);
  return fromUtf16(std::u16string_view(units).substr(start, end - start));
}

std::string codePointSubstring(std::string_view text, std::size_t start, std::size_t end) {
  const std::size_t from = byteOffsetOfCodePoint(text, start);
  const std::size_t to = byteOffsetOfCodePoint(text, std::max(start, end));
  return std::string(text.substr(from, to - from));
}

bool isValidUtf8(std::string_view text) {
  for (std::size_t offset = 0; offset < text.size();) {
    const std::size_t before = offset;
    const char32_t c = decodeCodePoint(text, offset);
    if (c == kReplacementCharacter && offset - before == 1 && static_cast<unsigned char>(text[before]) >= 0x80) {
      return false;
    }
    if (c >= 0xD800 && c <= 0xDFFF) return false;
  }
  return true;
}

}  // namespace base
