/*
 * Copies script text in one pass from left to right and leaves out what the tokens can do without.
 * squeezeScript remembers the last character written, the last word and whether a blank was
 * passed, and from these decides whether a space must come back and whether a slash opens a
 * regular expression. Quoted texts and regular expressions are measured by the stateless helpers
 * and copied whole, so nothing inside them is taken for layout.
 */
#include "web/client/script_squeezer.h"

namespace tovik::web {

namespace script_squeezer {

// Bytes from 0x80 up count as name characters, so a UTF-8 letter is never split from its name. The
// cast is needed because plain char may be signed.
bool squeezeIdChar(char c) {
  const auto u = static_cast<unsigned char>(c);
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '$' ||
         u >= 0x80;
}

std::size_t squeezeQuotedEnd(std::string_view text, std::size_t at) {
  const char quote = text[at];
  std::size_t i = at + 1;
  while (i < text.size() && text[i] != quote) i += text[i] == '\\' ? 2 : 1;
  // An escape steps two characters and can pass the end, and an unclosed text has no quote to step
  // over, so the result is capped at the size.
  return std::min(i + 1, text.size());
}

std::size_t squeezeRegexEnd(std::string_view text, std::size_t at) {
  std::size_t i = at + 1;
  // A slash inside a character class does not close the expression: `/[/]/g` ends after the `g`,
  // not at the second slash.
  bool inClass = false;
  while (i < text.size() && text[i] != '\n') {
    const char c = text[i];
    if (c == '\\') {
      i += 2;
      continue;
    }
    if (c == '[') inClass = true;
    if (c == ']') inClass = false;
    if (c == '/' && !inClass) break;
    ++i;
  }
  ++i;
  while (i < text.size() && squeezeIdChar(text[i])) ++i;
  return std::min(i, text.size());
}

// '}' is not in the set, because a line break after `a = {}` may be what ends the statement.
bool squeezeOpensContinuation(char c) { return c == '{' || c == ';' || c == ',' || c == '(' || c == '['; }

}  // namespace script_squeezer

std::string squeezeScript(std::string_view text) {
  using namespace script_squeezer;
  std::string out;
  out.reserve(text.size());
  // Starting from a line break, which is no operand, lets a slash at the very start open a regular
  // expression.
  char last = '\n';
  std::string_view lastWord;
  bool blank = false;
  std::size_t i = 0;
  auto separate = [&](char next) {
    // Dropping the blank in `a + +b` would form `++`, so it becomes `a+ +b`.
    if (blank && !out.empty() && out.back() != '\n' &&
        ((squeezeIdChar(last) && squeezeIdChar(next)) || (last == '+' && next == '+') ||
         (last == '-' && next == '-'))) {
      out += ' ';
    }
    blank = false;
  };
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\'' || c == '"' || c == '`') {
      const std::size_t end = squeezeQuotedEnd(text, i);
      separate(c);
      out.append(text.substr(i, end - i));
      i = end;
      last = c;
      lastWord = {};
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '/') {
      while (i < text.size() && text[i] != '\n') ++i;
      continue;
    }
    if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
      const std::size_t end = text.find("*/", i + 2);
      i = end == std::string_view::npos ? text.size() : end + 2;
      blank = true;
      continue;
    }
    // After an operand a slash divides, as in `a / b`. `return` and `typeof` end in name
    // characters too but are no operands, hence the look at lastWord.
    const bool operandBefore = squeezeIdChar(last) || last == ')' || last == ']';
    if (c == '/' && (!operandBefore || lastWord == "return" || lastWord == "typeof")) {
      const std::size_t end = squeezeRegexEnd(text, i);
      separate(c);
      out.append(text.substr(i, end - i));
      i = end;
      last = '/';
      lastWord = {};
      continue;
    }
    if (c == '\n') {
      while (!out.empty() && out.back() == ' ') out.pop_back();
      if (!out.empty() && out.back() != '\n' && !script_squeezer::squeezeOpensContinuation(out.back()))
        out += '\n';
      blank = false;
      ++i;
      continue;
    }
    // A line break before a closing bracket or a continuing operator never ends a statement.
    if ((c == '}' || c == ')' || c == ']' || c == ',' || c == '.' || c == ':' || c == '?') && !out.empty() &&
        out.back() == '\n')
      out.pop_back();
    if (c == ' ' || c == '\t' || c == '\r') {
      blank = true;
      ++i;
      continue;
    }
    separate(c);
    if (squeezeIdChar(c)) {
      std::size_t end = i;
      while (end < text.size() && squeezeIdChar(text[end])) ++end;
      lastWord = text.substr(i, end - i);
      out.append(lastWord);
      last = text[end - 1];
      i = end;
      continue;
    }
    out += c;
    last = c;
    lastWord = {};
    ++i;
  }
  while (!out.empty() && (out.back() == '\n' || out.back() == ' ')) out.pop_back();
  return out;
}

}  // namespace tovik::web
