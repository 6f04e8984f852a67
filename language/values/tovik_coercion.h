#pragma once

#include "language/values/tovik_value.h"

namespace tovik::language {

// The coercions of the expression language: each gives the converted value or none.
struct TovikCoercion {
  static TovikValue toNumOrNull(const TovikValue& value);
  static TovikValue toIntOrNull(const TovikValue& value);
  static TovikValue toDoubleOrNull(const TovikValue& value);
  static TovikValue toBoolOrNull(const TovikValue& value);
  static TovikValue toStringOrNull(const TovikValue& value);
};

}  // namespace tovik::language
