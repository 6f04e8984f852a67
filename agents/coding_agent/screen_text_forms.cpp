/*
 * Normalises terminal text for two uses: lowerScreenText and squeezeWhitespace prepare rows for
 * phrase matching, and rawPtyLogText turns an output chunk into a short log line.
 */
#include "agents/coding_agent/screen_text_forms.h"

#include "agents/coding_agent/lossy_utf8.h"
#include "agents/coding_agent/terminal_screen.h"

#include "base/text/utf8.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

std::string lowerScreenText(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    // Bytes of multi-byte characters lie outside A–Z, so glyphs such as "❯" stay intact.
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
    if (at == start) ++at;
    if (!base::isJsWhitespace(codePoint)) out.append(text.substr(start, at - start));
  }
  return out;
}

std::string rawPtyLogText(std::string_view chunk) {
  // Decoding comes first, so escape sequences are stripped from text that is already decoded.
  const std::string plain = stripAnsi(decodeUtf8Lossy(chunk));
  std::string out;
  bool pendingSpace = false;
  std::size_t characters = 0;
  std::size_t at = 0;
  // The limit counts code points, not bytes, so a character is never cut in half.
  while (at < plain.size() && characters < 400) {
    const std::size_t start = at;
    const char32_t codePoint = base::decodeCodePoint(plain, at);
    if (at == start) ++at;
    if (base::isJsWhitespace(codePoint)) {
      // A space is only noted here and written before the next visible character; leading white
      // space is dropped because `out` is still empty.
      pendingSpace = !out.empty();
      continue;
    }
    if (pendingSpace) {
      out += ' ';
      ++characters;
      pendingSpace = false;
      if (characters == 400) break;
    }
    out.append(plain, start, at - start);
    ++characters;
  }
  return out;
}

}  // namespace tovik::agents
