#pragma once

// Interpolation and comparison of document values that animations move between: numbers,
// lists of numbers, and anything else (which jumps).

#include <cstddef>

#include "language/values/tovik_value.h"

namespace tovik::render {

// A list: element-wise over `to`'s length (from resampled to it); a number: a + (b - a) × t;
// anything else: `to`.
language::TovikValue lerpDynamic(const language::TovikValue& from, const language::TovikValue& to, double t);
// The list stretched or shrunk to n elements by linear interpolation between neighbours.
language::TovikValue resampleList(const language::TovikValue& list, std::ptrdiff_t n);
// Identical, or lists of the same length with deep-equal elements, or equal values.
bool deepEqualValue(const language::TovikValue& a, const language::TovikValue& b);

}  // namespace tovik::render
