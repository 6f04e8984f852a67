/*
 * Converts between colour texts and 32-bit ARGB; what `format` writes, `parse` reads back to the
 * same value.
 */
#include "editor_ui/controls/tovik_color.h"

#include <cstdio>

#include "base/text/ascii.h"

namespace tovik::editor_ui {

std::optional<std::uint32_t> TovikColor::parse(std::string_view text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
  std::string_view digits;
  if (text.substr(0, 1) == "#")
    digits = text.substr(1);
  else if (text.substr(0, 2) == "0x" || text.substr(0, 2) == "0X")
    digits = text.substr(2);
  else
    return std::nullopt;
  std::string written(digits);
  // Six digits become eight here, so "#1E90FF" leaves by the same return as "#FF1E90FF".
  if (written.size() == 6) written = "FF" + written;
  // Sixteen hex digits are the most that 64 bits hold; more would overflow `value`.
  if (written.empty() || written.size() > 16) return std::nullopt;
  std::uint64_t value = 0;
  for (char c : written) {
    if (!base::isAsciiHexDigit(c)) return std::nullopt;
    // `| 0x20` makes a letter lower case: 'C' becomes 'c', so 2 + 10 = 12.
    const int digit = c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + std::uint64_t(digit);
  }
  if (written.size() == 8) return std::uint32_t(value);
  // "#123" ends here as 0xFF000123; it is not read as CSS's short form.
  return std::uint32_t(0xFF000000u | (value & 0xFFFFFFu));
}

std::string TovikColor::format(std::uint32_t argb) {
  // Room for "#", eight digits and the terminator.
  char text[10];
  const std::uint32_t alpha = argb >> 24;
  if (alpha == 0xFF)
    std::snprintf(text, sizeof text, "#%06X", unsigned(argb & 0xFFFFFF));
  else
    std::snprintf(text, sizeof text, "#%02X%06X", unsigned(alpha), unsigned(argb & 0xFFFFFF));
  return text;
}

}  // namespace tovik::editor_ui
