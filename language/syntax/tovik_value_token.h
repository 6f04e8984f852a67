#pragma once

// Conversion of single value tokens that need no element: escapes, numbers, durations and the
// words true, false and null.

#include <optional>
#include <string>
#include <string_view>

#include "language/values/tovik_value.h"

namespace tovik::language {

// Resolves \" \' \\ and \n; any other backslash stays as written.
std::string tovikUnescapeValue(std::string_view text);

// A token that is neither quoted nor a reference: a duration ("300ms", "2s"), an integer
// (decimal or "0x" hexadecimal), a real, true/false/null, or else the text itself.
// Throws TovikNumberFormatError for a number with a time unit but no integer amount ("1.5s").
TovikValue convertTovikWordToken(std::string_view token);
// The same for a word that is not a plain text; none when the word is the text itself, so the
// caller can share that text.
std::optional<TovikValue> convertTovikNonTextWord(std::string_view token);

}  // namespace tovik::language
