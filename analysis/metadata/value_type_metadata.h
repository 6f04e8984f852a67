#pragma once

#include <optional>
#include <string>

#include "analysis/metadata/param_descriptor.h"

namespace tovik::analysis {

// One value type: its documentation, allowed values, variants and nested parameters.
struct ValueTypeMetadata {
  std::string name;
  ParamDescriptor param;

  [[nodiscard]] std::optional<std::string> summary() const { return param.summary(); }

  friend bool operator==(const ValueTypeMetadata&, const ValueTypeMetadata&) = default;

  // Reads a "@TovikValueParser.<Type>" macro definition.
  [[nodiscard]] static ValueTypeMetadata fromMacroElement(const language::TovikElement& element);
};

}  // namespace tovik::analysis
