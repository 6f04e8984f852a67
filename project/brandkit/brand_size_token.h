#pragma once

#include <optional>
#include <variant>

#include "base/json/json_fwd.h"
#include "project/brandkit/brand_number.h"

namespace tovik::project {

// A spacing or radius token: one number, or one number per size class.
struct BrandSizeToken {
  std::variant<BrandNumber, BrandNumberMap> value;

  // A number, or an object whose number entries are not empty; anything else is absent.
  static std::optional<BrandSizeToken> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandSizeToken&) const = default;
};

using BrandSizeTokenMap = OrderedEntries<BrandSizeToken>;

BrandSizeTokenMap readBrandSizeTokenMap(const base::Json& value);
base::Json brandSizeTokenMapToJson(const BrandSizeTokenMap& map);

}  // namespace tovik::project
