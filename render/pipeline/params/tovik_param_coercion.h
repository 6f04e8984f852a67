#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "language/elements/tovik_param_key.h"
#include "language/values/tovik_value.h"

namespace tovik::render {

// A parameter that could not be read as the type a builder asked for; it was replaced by the default.
struct TovikParamCoercion {
  // The attribute name, or the positional index.
  language::TovikParamKey key;
  std::string expectedType;
  language::TovikValue got;
  std::optional<std::string> elementName;
  std::optional<std::string> sourceFile;
  std::optional<std::int64_t> sourceOffset;
  bool operator==(const TovikParamCoercion&) const = default;
};

}  // namespace tovik::render
