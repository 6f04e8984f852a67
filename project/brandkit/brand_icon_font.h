#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

struct BrandIconFont {
  std::string slug;
  std::string family;
  // The font file, relative to the kit's folder.
  std::string path;
  bool styled = false;

  // Absent unless an object whose "slug", "family" and "path" are non-empty texts.
  static std::optional<BrandIconFont> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandIconFont&) const = default;
};

}  // namespace tovik::project
