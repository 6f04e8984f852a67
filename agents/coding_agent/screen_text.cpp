/*
 * Brings text into the forms that marker tests compare: ASCII letters lowered, or white space
 * removed one code point at a time.
 */
#include "agents/coding_agent/screen_text.h"

#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

std::string lowerScreenText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

std::string squeezeWhitespace(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t start = at;
    const char32_t codePoint = base::decodeCodePoint(text, at);
    // Moves on a byte when decoding did not advance, so the loop cannot stall.
    if (at == start) ++at;
    if (!base::isJsWhitespace(codePoint)) out.append(text.substr(start, at - start));
  }
  return out;
}

}  // namespace tovik::agents
