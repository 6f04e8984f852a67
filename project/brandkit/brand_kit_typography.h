#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"
#include "project/brandkit/brand_number.h"
#include "project/brandkit/brand_text_style.h"
#include "project/manifest/ordered_entries.h"

namespace tovik::project {

struct BrandKitTypography {
  std::optional<std::string> fontFamily;
  std::optional<std::string> fontFamilyMono;
  BrandNumberMap scale;
  OrderedEntries<BrandTextStyle> styles;
  // Font files the kit provides, each a path relative to the kit's folder.
  OrderedEntries<std::string> fontAssets;

  // Absent when the value is not an object.
  static std::optional<BrandKitTypography> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool isEmpty() const;
  bool operator==(const BrandKitTypography&) const = default;
};

}  // namespace tovik::project
