#include "analysis/source/script_text.h"

#include "base/text/utf8.h"

namespace tovik::analysis {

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
    std::size_t next = offset;
    if (!isScriptWhitespace(base::decodeCodePoint(text, next))) break;
    offset = next;
  }
  return offset;
}

std::string_view trimScript(std::string_view text) {
  const std::size_t start = skipScriptWhitespace(text, 0);
  std::size_t end = start;
  for (std::size_t offset = start; offset < text.size();) {
    if (!isScriptWhitespace(base::decodeCodePoint(text, offset))) end = offset;
  }
  return text.substr(start, end - start);
}

}  // namespace tovik::analysis
