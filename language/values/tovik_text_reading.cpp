/*
 * Reads numbers out of text, after trimming Unicode whitespace from both ends. tovikReadNumber
 * takes decimal and hex forms and falls back to a real when a whole number does not fit 64 bits,
 * while tovikReadInteger gives nothing in that case. Both share the hex reader and check the
 * decimal syntax themselves before std::from_chars converts it. tovikTruncateToInt separately
 * brings a real into the 64-bit range.
 */
#include "language/values/tovik_text_reading.h"

#include <charconv>
#include <cmath>

#include "base/text/utf8.h"
#include "base/text/ascii.h"

namespace tovik::language {

bool tovikIsWhitespace(char32_t c) {
  switch (c) {
    case 0x09: case 0x0A: case 0x0B: case 0x0C: case 0x0D: case 0x20: case 0xA0: case 0x1680:
    case 0x2028: case 0x2029: case 0x202F: case 0x205F: case 0x3000: case 0xFEFF:
      return true;
    default:
      return c >= 0x2000 && c <= 0x200A;
  }
}

// The result is a view into the caller's text, so it lives no longer than that text. A text of
// whitespace alone gives an empty view.
std::string_view tovikTrim(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t next = start;
    char32_t c = base::decodeCodePoint(text, next);
    if (!tovikIsWhitespace(c)) break;
    start = next;
  }
  std::size_t end = text.size();
  // UTF-8 continuation bytes have the top bits 10, so stepping back over them finds the lead byte.
  // For U+3000, stored as E3 80 80, that is two steps from the last byte, after which the whole
  // character is decoded and tested.
  while (end > start) {
    // Step back to the start of the previous code point.
    std::size_t begin = end - 1;
    while (begin > start && (static_cast<unsigned char>(text[begin]) & 0xC0) == 0x80) --begin;
    std::size_t probe = begin;
    char32_t c = base::decodeCodePoint(text, probe);
    if (!tovikIsWhitespace(c)) break;
    end = begin;
  }
  return text.substr(start, end - start);
}

namespace {

std::optional<std::int64_t> readHex(std::string_view digits, bool negative, bool& overflow) {
  overflow = false;
  if (digits.empty()) return std::nullopt;
  unsigned __int128 value = 0;
  for (char c : digits) {
    if (!base::isAsciiHexDigit(c)) return std::nullopt;
    int d = base::isAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
    value = value * 16 + static_cast<unsigned>(d);
    // The flag stays set once raised, because a long run of digits could wrap even the 128-bit
    // value back to something small.
    if (value > (static_cast<unsigned __int128>(1) << 64)) overflow = true;
  }
  // The negative side reaches one further: 0x8000000000000000 fits only with a minus sign.
  unsigned __int128 limit = negative ? (static_cast<unsigned __int128>(1) << 63)
                                     : ((static_cast<unsigned __int128>(1) << 63) - 1);
  if (overflow || value > limit) {
    overflow = true;
    return std::nullopt;
  }
  auto magnitude = static_cast<std::uint64_t>(value);
  // Negating as unsigned avoids signed overflow for a magnitude of 2^63, which becomes INT64_MIN.
  return negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
}

// Gives an approximate value, since a double keeps 53 bits: FFFFFFFFFFFFFFFF becomes
// 18446744073709551616. Enough digits lead to infinity.
double hexAsReal(std::string_view digits, bool negative) {
  double value = 0;
  for (char c : digits) value = value * 16 + (base::isAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10);
  return negative ? -value : value;
}

}  // namespace

TovikValue tovikReadNumber(std::string_view raw) {
  std::string_view text = tovikTrim(raw);
  if (text.empty()) return {};
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    ++i;
  }
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    std::string_view digits = text.substr(i + 2);
    bool overflow = false;
    auto value = readHex(digits, negative, overflow);
    if (value) return *value;
    if (overflow) return hexAsReal(digits, negative);
    return {};
  }
  std::size_t intStart = i;
  while (i < text.size() && base::isAsciiDigit(text[i])) ++i;
  std::size_t intDigits = i - intStart;
  bool real = false;
  std::size_t fracDigits = 0;
  if (i < text.size() && text[i] == '.') {
    real = true;
    ++i;
    std::size_t fracStart = i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i;
    fracDigits = i - fracStart;
  }
  // One side of the point may be empty, so "5." and ".5" are numbers but "." is not.
  if (intDigits == 0 && fracDigits == 0) return {};
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    real = true;
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t expStart = i;
    while (i < text.size() && base::isAsciiDigit(text[i])) ++i;
    // An exponent mark needs at least one digit, so "1e" and "1e+" give none.
    if (i == expStart) return {};
  }
  if (i != text.size()) return {};
  // std::from_chars accepts a leading minus but not a plus, so only the plus is cut off.
  std::string_view body = text.substr(text[0] == '+' ? 1 : 0);
  if (!real) {
    std::int64_t value = 0;
    auto result = std::from_chars(body.data(), body.data() + body.size(), value);
    // A whole number too large for 64 bits falls through and is read as a real, as with
    // "9223372036854775808".
    if (result.ec == std::errc() && result.ptr == body.data() + body.size()) return value;
  }
  double value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  // Both "1e999" and "1e-999" end here; strtod gives infinity for the first and zero for the
  // second. It needs a terminated string, hence the copy.
  if (result.ec == std::errc::result_out_of_range) {
    // from_chars leaves the value alone on overflow; decide by the exponent's direction.
    return std::strtod(std::string(body).c_str(), nullptr);
  }
  if (result.ec != std::errc()) return {};
  return value;
}

// Takes only an optional sign with decimal or hex digits, so "12.0" and "1e3" give nothing.
std::optional<std::int64_t> tovikReadInteger(std::string_view raw) {
  std::string_view text = tovikTrim(raw);
  if (text.empty()) return std::nullopt;
  std::size_t i = 0;
  bool negative = false;
  if (text[0] == '+' || text[0] == '-') {
    negative = text[0] == '-';
    ++i;
  }
  if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    bool overflow = false;
    // The overflow flag is dropped, as there is no real to fall back to.
    return readHex(text.substr(i + 2), negative, overflow);
  }
  if (i == text.size()) return std::nullopt;
  for (std::size_t j = i; j < text.size(); ++j)
    if (!base::isAsciiDigit(text[j])) return std::nullopt;
  std::string_view body = text.substr(text[0] == '+' ? 1 : 0);
  std::int64_t value = 0;
  auto result = std::from_chars(body.data(), body.data() + body.size(), value);
  if (result.ec != std::errc()) return std::nullopt;
  return value;
}

std::int64_t tovikTruncateToInt(double value) {
  // NaN fails both comparisons below, so it must be caught before the cast.
  if (std::isnan(value)) return 0;
  // The literal rounds to 2^63 as a double, the first value that no longer fits. Casting an
  // out-of-range real is undefined, so both ends are clamped first.
  if (value >= 9223372036854775807.0) return INT64_MAX;
  if (value <= -9223372036854775808.0) return INT64_MIN;
  return static_cast<std::int64_t>(value);
}

}  // namespace tovik::language
