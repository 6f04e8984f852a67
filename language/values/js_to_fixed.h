#pragma once

#include <string>

namespace tovik::language {

// JavaScript's Number.prototype.toFixed: the exact binary value rounded to `digits` decimals,
// ties away from zero; NaN gives "NaN" and magnitudes from 1e21 the number's text form.
// `digits` must lie in 0..20 (the caller checks).
std::string jsToFixed(double value, int digits);

}  // namespace tovik::language
