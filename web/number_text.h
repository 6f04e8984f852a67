#pragma once

// The number forms that generated CSS, markup and script use. Each form has its own function
// so that a call site says which one it means.

#include <cstdint>
#include <string>

namespace tovik::web {

// A whole number without a point ("12", "-3", "0" for minus zero), any other number in its
// shortest round-trip decimal form ("12.5", "1e-7"); NaN gives "NaN".
std::string shortestNumberText(double value);

// At most four decimals, trailing zeros and point dropped; NaN and infinities give "0".
std::string fourDecimalNumberText(double value);

// The shortest round-trip decimal form with ".0" kept on whole numbers ("1.0", "0.18").
std::string pointZeroNumberText(double value);

// A number's whole part limited to [least, most]; NaN gives least. Casting an out-of-range
// double straight to an integer is undefined.
std::int64_t clampedWholeNumber(double value, std::int64_t least, std::int64_t most);

}  // namespace tovik::web
