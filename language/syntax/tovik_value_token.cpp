/*
 * Turns the text of one unquoted token into a typed value, and separately resolves backslash
 * escapes in text. A token that begins like a number is sorted by its last character and then by
 * whether it holds a dot, into a duration, a real or an integer. The readers return false when the
 * whole text does not fit, and the word then counts as plain text; a duration amount that does not
 * fit throws instead. No state is kept between calls.
 */
#include "language/syntax/tovik_value_token.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <limits>

#include "base/text/ascii.h"
#include "language/elements/tovik_element.h"

namespace tovik::language {

namespace {

// "^[-+]?(\d*\.)?\d+" at the start of the token.
bool startsLikeNumber(std::string_view t) {
  // Only the beginning is checked, so "12abc" passes here and is turned down later by readInt,
  // which leaves it as text.
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t digits = i;
  while (digits < t.size() && base::isAsciiDigit(t[digits])) ++digits;
  if (digits > i) return true;  // \d+ alone matches
  // No leading digits: needs "." followed by a digit.
  return i < t.size() && t[i] == '.' && i + 1 < t.size() && base::isAsciiDigit(t[i + 1]);
}

// Signed decimal integer, whole text.
bool readDecimalInt(std::string_view t, std::int64_t& out) {
  if (t.empty()) return false;
  std::size_t i = 0;
  bool negative = false;
  if (t[0] == '-' || t[0] == '+') {
    negative = t[0] == '-';
    i = 1;
  }
  if (i >= t.size()) return false;
  std::uint64_t magnitude = 0;
  for (; i < t.size(); ++i) {
    if (!base::isAsciiDigit(t[i])) return false;
    std::uint64_t digit = static_cast<std::uint64_t>(t[i] - '0');
    // Tested before multiplying, because unsigned arithmetic would wrap silently and a huge number
    // would come out small.
    if (magnitude > (std::numeric_limits<std::uint64_t>::max() - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // The negative side reaches one further: 9223372036854775808 fits only with a minus sign.
  std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
  if (magnitude > limit) return false;
  // The negation is done unsigned, since the magnitude of the smallest value has no positive
  // signed form.
  out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
  return true;
}

// A decimal integer, or "0x" followed by hexadecimal digits, with an optional sign.
bool readInt(std::string_view t, std::int64_t& out) {
  std::size_t i = 0;
  bool negative = false;
  if (!t.empty() && (t[0] == '-' || t[0] == '+')) {
    negative = t[0] == '-';
    i = 1;
  }
  // Needs at least one character after the prefix; a bare "0x" falls through to readDecimalInt,
  // which stops at the x.
  if (t.size() > i + 2 && t[i] == '0' && (t[i + 1] == 'x' || t[i + 1] == 'X')) {
    std::uint64_t magnitude = 0;
    for (std::size_t j = i + 2; j < t.size(); ++j) {
      if (!base::isAsciiHexDigit(t[j])) return false;
      // If any of the top four bits is set, multiplying by 16 would push it out. Leading zeros
      // cost nothing.
      if (magnitude >> 60) return false;
      char c = t[j];
      // Setting bit 0x20 lowers the letter, so both 'F' and 'f' give 15.
      int digit = base::isAsciiDigit(c) ? c - '0' : (c | 0x20) - 'a' + 10;
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(digit);
    }
    std::uint64_t limit = negative ? std::uint64_t(1) << 63 : (std::uint64_t(1) << 63) - 1;
    if (magnitude > limit) return false;
    out = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
    return true;
  }
  return readDecimalInt(t, out);
}

// [+-]? (digits [. digits?] | . digits) ([eE] [+-]? digits)? — the whole text.
bool readReal(std::string_view t, double& out) {
  std::size_t i = 0;
  if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
  std::size_t intDigits = 0;
  while (i < t.size() && base::isAsciiDigit(t[i])) ++i, ++intDigits;
  std::size_t fracDigits = 0;
  if (i < t.size() && t[i] == '.') {
    ++i;
    while (i < t.size() && base::isAsciiDigit(t[i])) ++i, ++fracDigits;
  }
  // Refuses "", "+" and ".", which also makes reading t[0] below valid.
  if (intDigits == 0 && fracDigits == 0) return false;
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    ++i;
    if (i < t.size() && (t[i] == '-' || t[i] == '+')) ++i;
    std::size_t expDigits = 0;
    while (i < t.size() && base::isAsciiDigit(t[i])) ++i, ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != t.size()) return false;
  // from_chars accepts a leading minus but not a plus.
  const std::string_view digits = t[0] == '+' ? t.substr(1) : t;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), out);
  if (error == std::errc() && end == digits.data() + digits.size()) return true;
  // Out of range: strtod's infinity or zero, as the text always gave.
  out = std::strtod(std::string(digits).c_str(), nullptr);
  return true;
}

[[noreturn]] void throwNumberFormat(std::string_view amount) {
  throw TovikNumberFormatError("Invalid radix-10 number: " + std::string(amount));
}

}  // namespace

std::string tovikUnescapeValue(std::string_view text) {
  if (text.find('\\') == std::string_view::npos) return std::string(text);
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    // A lone backslash at the end has nothing to pair with and is copied as it is.
    if (c == '\\' && i + 1 < text.size()) {
      char next = text[i + 1];
      if (next == '"' || next == '\'' || next == '\\') {
        out += next;
        // Skipping the second character keeps it from starting another escape: two backslashes and
        // an n give one backslash and an n, not a line break.
        ++i;
        continue;
      }
      if (next == 'n') {
        out += '\n';
        ++i;
        continue;
      }
    }
    out += c;
  }
  return out;
}

std::optional<TovikValue> convertTovikNonTextWord(std::string_view token) {
  // From here a final s commits the token to being a duration, so "1.5s" throws rather than
  // becoming text.
  if (startsLikeNumber(token)) {
    // A token that starts like a number is never empty.
    if (token.back() == 's') {
      const bool milliseconds = token.size() >= 2 && token[token.size() - 2] == 'm';
      std::string_view amount = token.substr(0, token.size() - (milliseconds ? 2 : 1));
      std::int64_t value = 0;
      if (!readDecimalInt(amount, value)) throwNumberFormat(amount);
      if (milliseconds) return TovikValue(TovikDuration{value});
      // Keeps the multiplication by 1000 within range: "2s" is stored as 2000, while an amount in
      // ms is stored unscaled.
      constexpr std::int64_t kMaxSeconds = std::numeric_limits<std::int64_t>::max() / 1000;
      if (value > kMaxSeconds || value < -kMaxSeconds) throwNumberFormat(amount);
      return TovikValue(TovikDuration{value * 1000});
    }
    // Without a dot only an integer is tried, so "1e5" stays text while "1.0e5" is a real.
    if (std::find(token.begin(), token.end(), '.') != token.end()) {
      double real = 0;
      if (readReal(token, real)) return TovikValue(real);
      return std::nullopt;
    }
    std::int64_t integer = 0;
    if (readInt(token, integer)) return TovikValue(integer);
    return std::nullopt;
  }
  if (token.size() == 4) {
    if (token == "true") return TovikValue(true);
    // A present result holding the null value, unlike nullopt, which tells the caller that the
    // word is text.
    if (token == "null") return TovikValue();
  } else if (token.size() == 5 && token == "false") {
    return TovikValue(false);
  }
  return std::nullopt;
}

TovikValue convertTovikWordToken(std::string_view token) {
  if (std::optional<TovikValue> value = convertTovikNonTextWord(token)) return std::move(*value);
  return TovikValue(token);
}

}  // namespace tovik::language
