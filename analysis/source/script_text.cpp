#include "analysis/source/script_text.h"

#include "base/text/utf8.h"

namespace tovik::analysis {

namespace {

// The ASCII part of the white-space set, decided without decoding: most text is ASCII.
bool isAsciiScriptWhitespace(unsigned char byte) {
  return byte == 0x20 || (byte >= 0x09 && byte <= 0x0D);
}

}  // namespace

bool isScriptLineTerminator(char32_t c) { return c == 0x0A || c == 0x0D || c == 0x2028 || c == 0x2029; }

bool isScriptWhitespace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0B: case 0x0C: case 0x20: case 0xA0: case 0x1680: case 0x202F: case 0x205F:
    case 0x3000: case 0xFEFF:
      return true;
    default:
      return isScriptLineTerminator(c) || (c >= 0x2000 && c <= 0x200A);
  }
}

bool isScriptWordChar(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

std::size_t skipScriptWhitespace(std::string_view text, std::size_t offset) {
  while (offset < text.size()) {
    const auto byte = static_cast<unsigned char>(text[offset]);
    if (byte < 0x80) {
      if (!isAsciiScriptWhitespace(byte)) break;
      ++offset;
      continue;
    }
    std::size_t next = offset;
    if (!isScriptWhitespace(base::decodeCodePoint(text, next))) break;
    offset = next;
  }
  return offset;
}

std::string_view trimScript(std::string_view text) {
  const std::size_t start = skipScriptWhitespace(text, 0);
  // An ASCII byte is always a code point of its own, so trailing ASCII white space can be cut
  // from the back; only a line that then ends in a non-ASCII character is read forwards.
  std::size_t back = text.size();
  while (back > start && isAsciiScriptWhitespace(static_cast<unsigned char>(text[back - 1]))) --back;
  if (back == start || static_cast<unsigned char>(text[back - 1]) < 0x80) return text.substr(start, back - start);
  std::size_t end = start;
  for (std::size_t offset = start; offset < text.size();) {
    if (!isScriptWhitespace(base::decodeCodePoint(text, offset))) end = offset;
  }
  return text.substr(start, end - start);
}

}  // namespace tovik::analysis
