#pragma once

#include <string>

// ASCII character classes shared by the scanners of names, numbers and quoted text. Bytes of
// UTF-8 sequences are never letters or digits here, so multi-byte text passes through unchanged.
namespace base {

constexpr bool isAsciiDigit(char c) { return c >= '0' && c <= '9'; }

constexpr bool isAsciiHexDigit(char c) {
  return isAsciiDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

constexpr bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The first character of a name in documents and their scripts: a letter or an underscore.
constexpr bool isNameStart(char c) { return isAsciiLetter(c) || c == '_'; }

// The later characters of such a name: a name start or a digit.
constexpr bool isNameChar(char c) { return isNameStart(c) || isAsciiDigit(c); }

// The quotes that open a string literal in expressions.
constexpr bool isQuote(char c) { return c == '"' || c == '\''; }

// The text with A–Z lowered and every other byte kept, for names that compare without case.
inline std::string asciiLowercase(std::string text) {
  for (char& c : text) c = c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
  return text;
}

}  // namespace base
