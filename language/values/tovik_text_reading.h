#pragma once

// Text helpers shared by the value rules and the built-in functions.

#include <optional>
#include <string>
#include <string_view>

#include "language/values/tovik_value.h"

namespace tovik::language {

// White space as JavaScript's \s and String.prototype.trim know it.
bool tovikIsWhitespace(char32_t c);
std::string_view tovikTrim(std::string_view text);

// Reads a text as a number: optional sign, then 0x hexadecimal (integer), or decimal digits with
// optional fraction and exponent, or a point and digits. An integer that does not fit 64 bits
// reads as a real. The text is trimmed first. Gives none when it is not a number.
TovikValue tovikReadNumber(std::string_view text);

// Reads a text as an integer only: optional sign and decimal digits, or "0x" and hexadecimal
// digits, blanks around allowed. Out of range gives nothing.
std::optional<std::int64_t> tovikReadInteger(std::string_view text);

// A real truncated toward zero to an integer; values beyond the 64-bit range saturate, NaN gives 0.
std::int64_t tovikTruncateToInt(double value);

}  // namespace tovik::language
