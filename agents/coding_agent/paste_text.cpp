#include "agents/coding_agent/paste_text.h"

#include "agents/coding_agent/lossy_utf8.h"
#include "base/text/utf8.h"

namespace tovik::agents {
namespace {

// C0 controls (and DEL) have pictures at U+2400 + code; C1 controls have none and show as
// U+FFFD, since a terminal may read them as escape sequences too.
char32_t pictureOf(char32_t codePoint) {
  if (codePoint < 0x20) return 0x2400 + codePoint;
  if (codePoint == 0x7F) return 0x2421;
  return 0xFFFD;
}

bool isControl(char32_t codePoint) { return codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F); }

}  // namespace

std::string pasteSafeText(std::string_view text) {
  const std::string decoded = decodeUtf8Lossy(text);
  std::string safe;
  safe.reserve(decoded.size());
  std::size_t offset = 0;
  while (offset < decoded.size()) {
    const char32_t codePoint = base::decodeCodePoint(decoded, offset);
    if (codePoint == '\r') {
      // "\r\n" and a lone "\r" are both one line end.
      if (offset < decoded.size() && decoded[offset] == '\n') ++offset;
      safe += '\n';
    } else if (codePoint == '\n' || codePoint == '\t' || !isControl(codePoint)) {
      base::appendCodePoint(safe, codePoint);
    } else {
      base::appendCodePoint(safe, pictureOf(codePoint));
    }
  }
  return safe;
}

std::string bracketedPaste(std::string_view text) { return "\x1b[200~" + pasteSafeText(text) + "\x1b[201~"; }

}  // namespace tovik::agents
