#pragma once

#include <optional>
#include <string>
#include <vector>

#include "project/brandkit/brand_color.h"
#include "project/brandkit/brand_shadow.h"
#include "project/brandkit/brand_size_token.h"
#include "project/manifest/ordered_entries.h"

namespace tovik::editor_ui {

// One typography style of a kit, as the design-system panel shows it.
struct BrandKitTextStyleSpec {
  std::string name;
  double size = 16;
  std::optional<int> weight;
  std::optional<double> lineHeight;
  std::optional<double> letterSpacing;
  std::optional<std::string> family;
  std::optional<std::string> color;
  bool operator==(const BrandKitTextStyleSpec&) const = default;
};

// A component the kit offers to documents: derived from a text style, or the kit's own.
struct BrandKitComponentSpec {
  std::string name;
  bool fromTextStyle = false;
  bool operator==(const BrandKitComponentSpec&) const = default;
};

// The read-only view of one brand kit that the design-system panel shows; lists keep the kit
// document's order.
struct BrandKitView {
  std::string name;
  std::vector<project::BrandColor> colors;
  std::optional<std::string> fontFamily;
  std::optional<std::string> fontFamilyMono;
  std::vector<BrandKitTextStyleSpec> textStyles;
  project::BrandSizeTokenMap spacing;
  project::BrandSizeTokenMap radii;
  project::OrderedEntries<project::BrandShadowSpec> shadows;
  std::vector<BrandKitComponentSpec> components;
  bool operator==(const BrandKitView&) const = default;
};

// A kit of the library: its folder and its name.
struct BrandKitOption {
  std::string id;
  std::string name;
  bool operator==(const BrandKitOption&) const = default;
};

}  // namespace tovik::editor_ui
