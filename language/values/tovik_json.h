#pragma once

// JSON for expression values: compact writing as jsonEncode does, strict reading as jsonDecode does.

#include <string>
#include <string_view>

#include "language/values/tovik_value.h"

namespace tovik::language {

inline constexpr int kTovikMaxJsonDepth = 512;

struct TovikJsonResult {
  bool ok = false;
  TovikValue value;   // the decoded value (read) or the text (write) when ok
  std::string error;  // what went wrong otherwise
};

// Writes the value as compact JSON. Fails for non-text map keys, non-finite reals, values without
// a JSON form, cycles, and nesting deeper than kTovikMaxJsonDepth.
TovikJsonResult tovikJsonEncode(const TovikValue& value);
// Reads strict JSON (RFC 8259); objects become maps in text order, whole numbers integers.
TovikJsonResult tovikJsonDecode(std::string_view text);

}  // namespace tovik::language
