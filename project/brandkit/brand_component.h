#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// An authored component: its macro source in the document language.
struct BrandComponent {
  std::string name;
  std::string source;

  // Absent unless an object with a non-empty text "name" and a text "source".
  static std::optional<BrandComponent> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandComponent&) const = default;
};

}  // namespace tovik::project
