#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// A colour token with its light and dark values (colour texts such as "#FF6938EF").
struct BrandColor {
  std::string token;
  std::optional<std::string> role;
  std::optional<std::string> light;
  std::optional<std::string> dark;

  // Absent when the value is not an object; an optional text of another type fails the read.
  static std::optional<BrandColor> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandColor&) const = default;
};

}  // namespace tovik::project
