#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "editor_ui/design_system/brand_kit_view.h"

namespace tovik::editor_ui {

// "#RRGGBB", "RRGGBB", "#AARRGGBB" or "AARRGGBB"; none for anything else.
std::optional<std::uint32_t> designSystemParseHex(const std::optional<std::string>& text);
// "#RRGGBB" when opaque, "#AARRGGBB" otherwise, upper case.
std::string designSystemHexOf(std::uint32_t argb);
// A shadow's colour text; 0x22000000 when it does not read.
std::uint32_t designSystemShadowColor(std::string_view text);

struct DesignSystemColorEntry {
  std::uint32_t color;
  std::string name;
  bool operator==(const DesignSystemColorEntry&) const = default;
};
// The kit's colours for the light or dark preview, each falling back to its other value;
// colours that do not read are left out.
std::vector<DesignSystemColorEntry> designSystemKitColors(const BrandKitView& kit, bool dark);

// The number a spacing or radius token is drawn with: the number, or for a per-size-class
// token the first of "expanded", "medium", "compact"; 0 otherwise.
double designSystemSizeRepr(const project::BrandSizeToken& token);
// "8px", "8.5px", or per size class "8·12·16px" (compact, medium, expanded); "—" without numbers.
std::string designSystemSizeLabel(const project::BrandSizeToken& token);

// A kit text style's sample weight (400 unless a standard weight other than 400), its sample
// size (at most 22) and its descriptor, as "16px · 400".
int designSystemSampleWeight(std::optional<int> weight);
double designSystemSampleSize(double size);
std::string designSystemStyleDescriptor(const BrandKitTextStyleSpec& style);

}  // namespace tovik::editor_ui
