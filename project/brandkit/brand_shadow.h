#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"
#include "project/brandkit/brand_number.h"

namespace tovik::project {

struct BrandShadowSpec {
  BrandNumber x = BrandNumber::whole(0);
  BrandNumber y = BrandNumber::whole(0);
  BrandNumber blur = BrandNumber::whole(0);
  BrandNumber spread = BrandNumber::whole(0);
  std::string color;

  // Absent unless an object with a non-empty text "color"; a missing offset, blur or spread is 0.
  static std::optional<BrandShadowSpec> fromJson(const base::Json& value);
  base::Json toJson() const;

  std::size_t hash() const;
  bool operator==(const BrandShadowSpec&) const = default;
};

}  // namespace tovik::project

template <>
struct std::hash<tovik::project::BrandShadowSpec> {
  std::size_t operator()(const tovik::project::BrandShadowSpec& shadow) const { return shadow.hash(); }
};
