#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/json/json_fwd.h"
#include "project/brandkit/brand_color.h"
#include "project/brandkit/brand_component.h"
#include "project/brandkit/brand_icon_font.h"
#include "project/brandkit/brand_kit_typography.h"
#include "project/brandkit/brand_logo.h"
#include "project/brandkit/brand_number.h"
#include "project/brandkit/brand_shadow.h"
#include "project/brandkit/brand_size_token.h"
#include "project/brandkit/brand_voice.h"
#include "project/manifest/ordered_entries.h"

namespace tovik::project {

struct BrandKitChanges;

// The model of a brand kit folder's brandkit.json.
struct BrandKit {
  std::int64_t schemaVersion = 1;
  std::string uid;
  std::string name;
  std::vector<BrandColor> colors;
  std::optional<BrandKitTypography> typography = std::nullopt;
  BrandSizeTokenMap spacing;
  BrandSizeTokenMap radii;
  OrderedEntries<BrandShadowSpec> shadows;
  BrandNumberMap breakpoints;
  BrandNumberMap responsive;
  std::vector<BrandLogo> logos;
  std::vector<std::string> voiceTone;
  std::optional<BrandVoice> voice = std::nullopt;
  std::vector<BrandComponent> components;
  std::vector<BrandIconFont> icons;

  // Fails with a FormatError: "brandkit.json: missing a non-empty "uid"." or, for a value of
  // the wrong type where a list or an optional text belongs, a message naming the value.
  static BrandKit fromJson(const base::Json& object);
  base::Json toJson() const;

  // A copy with the given fields replaced; every field not given keeps its value, `uid` and
  // `schemaVersion` always.
  BrandKit copyWith(const BrandKitChanges& changes) const;

  bool operator==(const BrandKit&) const = default;
};

struct BrandKitChanges {
  std::optional<std::string> name = std::nullopt;
  std::optional<std::vector<BrandColor>> colors = std::nullopt;
  std::optional<std::optional<BrandKitTypography>> typography = std::nullopt;
  std::optional<BrandSizeTokenMap> spacing = std::nullopt;
  std::optional<BrandSizeTokenMap> radii = std::nullopt;
  std::optional<OrderedEntries<BrandShadowSpec>> shadows = std::nullopt;
  std::optional<BrandNumberMap> breakpoints = std::nullopt;
  std::optional<BrandNumberMap> responsive = std::nullopt;
  std::optional<std::vector<BrandLogo>> logos = std::nullopt;
  std::optional<std::vector<std::string>> voiceTone = std::nullopt;
  std::optional<std::optional<BrandVoice>> voice = std::nullopt;
  std::optional<std::vector<BrandComponent>> components = std::nullopt;
  std::optional<std::vector<BrandIconFont>> icons = std::nullopt;
};

}  // namespace tovik::project
