#pragma once

#include <optional>
#include <string>
#include <vector>

#include "product_ui/brandkit/brand_kit_summary.h"

namespace tovik::product_ui {

enum class BrandKitSource { figma, json, manual, instagram };

inline constexpr BrandKitSource kBrandKitSources[] = {BrandKitSource::figma, BrandKitSource::json,
                                                      BrandKitSource::manual, BrandKitSource::instagram};

// "figma", "json", "manual" or "instagram": the text key of its label.
const char* brandKitSourceName(BrandKitSource source);

// The kits that pass, in catalogue order. Every kit the library holds is a manual one, so the
// other sources pass none; the search is the trimmed text, matched case-insensitively in names.
std::vector<BrandKitSummary> filterBrandKits(const std::vector<BrandKitSummary>& kits,
                                             std::optional<BrandKitSource> source, const std::string& search);

// Columns of the card grid at a width: 3 above 900, 2 above 560, else 1.
int brandKitGridColumns(double width);

// A card's font line: its label key ("headline" or "body") and the font's text.
struct BrandKitFontRow {
  std::string labelKey;
  std::string font;
  bool bold = false;
  bool operator==(const BrandKitFontRow&) const = default;
};

// The first heading font with its largest weight, then the first body font with its first one.
std::vector<BrandKitFontRow> brandKitFontRows(const BrandKitSummary& kit);

// The first character of the name in upper case; "?" for an empty name.
std::string brandKitMonogram(const std::string& name);

}  // namespace tovik::product_ui
