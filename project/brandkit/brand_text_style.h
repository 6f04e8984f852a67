#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"
#include "project/brandkit/brand_number.h"

namespace tovik::project {

// A named text style of a kit's typography; the line height is in logical pixels.
struct BrandTextStyle {
  BrandNumber fontSize = BrandNumber::whole(0);
  std::optional<std::int64_t> fontWeight;
  std::optional<BrandNumber> lineHeight;
  std::optional<BrandNumber> letterSpacing;
  std::optional<std::string> fontFamily;
  std::optional<std::string> color;

  // Absent unless an object with a number "fontSize".
  static std::optional<BrandTextStyle> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool operator==(const BrandTextStyle&) const = default;
};

}  // namespace tovik::project
