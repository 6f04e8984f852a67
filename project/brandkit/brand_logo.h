#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

struct BrandLogo {
  std::string name;
  // The logo file, relative to the kit's folder.
  std::string path;
  std::optional<std::string> tint;

  // Absent when the value is not an object; a "tint" that is not a text fails the read.
  static std::optional<BrandLogo> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandLogo&) const = default;
};

}  // namespace tovik::project
