/*
 * Appends JSON strings and integers to a buffer the caller owns, without building a JSON tree. A
 * string has its control characters taken out and its UTF-8 repaired before it is escaped.
 */
#include "tools/tovik_git/json_text.h"

#include <charconv>

#include "tools/tovik_git/control_characters.h"
#include "tools/tovik_git/utf8_repair.h"

namespace tovik_git {
namespace {

// Copies runs of plain bytes in one go and breaks only at a byte to escape: a"b appends a, then
// \", and the tail b after the loop.
void appendEscaped(std::string& out, std::string_view text) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::size_t plainFrom = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    // Unsigned, so bytes from 0x80 up do not compare as negative and get escaped.
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x20 && byte != '"' && byte != '\\') continue;
    out.append(text, plainFrom, at - plainFrom);
    plainFrom = at + 1;
    switch (byte) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += "\\u00";
        out += kHex[byte >> 4];
        out += kHex[byte & 0xF];
    }
  }
  out.append(text, plainFrom, text.size() - plainFrom);
}

}  // namespace

void appendJsonString(std::string& out, std::string_view text) {
  if (hasControlCharacters(text)) {
    // The recursion ends only if the cleaned text no longer satisfies hasControlCharacters.
    appendJsonString(out, withoutControlCharacters(text));
    return;
  }
  out += '"';
  if (isWellFormedUtf8(text)) {
    appendEscaped(out, text);
  } else {
    appendEscaped(out, withUtf8Repaired(text));
  }
  out += '"';
}

void appendJsonInteger(std::string& out, std::int64_t value) {
  // The longest value, -9223372036854775808, takes 20 characters, so to_chars cannot run out of
  // room.
  char digits[24];
  const auto [end, error] = std::to_chars(digits, digits + sizeof digits, value);
  out.append(digits, end);
}

}  // namespace tovik_git
