/*
 * Copies the text character by character, checking each UTF-8 sequence and replacing bytes that
 * fit in none.
 */
#include "quillon/text/shown_utf8_text.h"

namespace quillon {

std::string shownUtf8Text(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto lead = static_cast<unsigned char>(text[at]);
    // Zero marks a byte that cannot start a character: a stray continuation byte, C0, C1, or
    // anything above F4.
    std::size_t length = lead < 0x80 ? 1 : lead >= 0xC2 && lead <= 0xDF ? 2 : lead >= 0xE0 && lead <= 0xEF ? 3
                                                                      : lead >= 0xF0 && lead <= 0xF4 ? 4 : 0;
    if (length > 1) {
      if (at + length > text.size()) length = 0;
      for (std::size_t i = 1; length && i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) length = 0;
      if (length) {
        const auto second = static_cast<unsigned char>(text[at + 1]);
        // Overlong forms, surrogates and code points past U+10FFFF are not characters.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
            (lead == 0xF4 && second > 0x8F))
          length = 0;
      }
    }
    if (length == 0) {
      shown += "\xEF\xBF\xBD";
      // Only one byte is skipped, so a good character after a broken one survives: E2 82 41 gives
      // two U+FFFD, then "A".
      ++at;
      continue;
    }
    shown.append(text.substr(at, length));
    at += length;
  }
  return shown;
}

}  // namespace quillon
