#pragma once

#include <optional>
#include <string>
#include <vector>

#include "analysis/source/source_range.h"
#include "base/json/json_fwd.h"

namespace tovik::analysis {

// A literal the code editor can edit in place: a colour, a number, a duration or a choice.
struct ValueAffordance {
  std::string kind;  // "color", "int", "double", "duration" or "enum"
  SourceRange range;
  std::string value;  // exactly as it stands in the range
  std::optional<std::vector<std::string>> options;  // the choices of an "enum"

  friend bool operator==(const ValueAffordance&, const ValueAffordance&) = default;

  [[nodiscard]] base::Json toJson() const;
};

}  // namespace tovik::analysis
