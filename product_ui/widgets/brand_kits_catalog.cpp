/*
 * Holds the view-free rules behind the kit cards: which kits pass the filters, how many columns
 * fit, and what the font lines and the monogram say. The functions keep no state and work only
 * from their arguments.
 */
#include "product_ui/widgets/brand_kits_catalog.h"

#include <algorithm>

#include "base/text/case_mapping.h"
#include "base/text/whitespace.h"

namespace tovik::product_ui {

const char* brandKitSourceName(BrandKitSource source) {
  // There is no default case, so compilers can warn when a new enumerator is left out. The names
  // must also exist as keys in brandKitText, or the raw name is shown.
  switch (source) {
    case BrandKitSource::figma:
      return "figma";
    case BrandKitSource::json:
      return "json";
    case BrandKitSource::manual:
      return "manual";
    case BrandKitSource::instagram:
      break;
  }
  return "instagram";
}

std::vector<BrandKitSummary> filterBrandKits(const std::vector<BrandKitSummary>& kits,
                                             std::optional<BrandKitSource> source,
                                             const std::string& search) {
  std::vector<BrandKitSummary> passed;
  // No source at all means no restriction, so only the search applies then.
  if (source && *source != BrandKitSource::manual) return passed;
  // For example, " Ac " becomes "ac" and matches "Backpack"; a search of blanks becomes empty and
  // passes every kit.
  const std::string needle = base::toLowerCase(base::trim(search));
  for (const BrandKitSummary& kit : kits)
    if (needle.empty() || base::toLowerCase(kit.name).find(needle) != std::string::npos)
      passed.push_back(kit);
  return passed;
}

int brandKitGridColumns(double width) {
  // The limits are exclusive: exactly 900 gives 2 columns and exactly 560 gives 1.
  if (width > 900) return 3;
  if (width > 560) return 2;
  return 1;
}

std::vector<BrandKitFontRow> brandKitFontRows(const BrandKitSummary& kit) {
  std::vector<BrandKitFontRow> rows;
  // This order fixes the order of the lines. A usage without a font adds no line, so the result
  // has zero to two rows.
  for (const char* usage : {"heading", "body"}) {
    const bool heading = std::string(usage) == "heading";
    auto font = std::find_if(kit.fonts.begin(), kit.fonts.end(),
                             [usage](const BrandFontSummary& each) { return each.usage == usage; });
    if (font == kit.fonts.end()) continue;
    std::string text = font->family;
    if (!font->weights.empty()) {
      // Weights 400, 700, 600 give 700 for a heading but 400 for body. Both max_element and front
      // need a non-empty list, which the test above ensures.
      const std::int64_t weight =
          heading ? *std::max_element(font->weights.begin(), font->weights.end()) : font->weights.front();
      text += " · " + std::to_string(weight);
    }
    rows.push_back({heading ? "headline" : "body", text, heading});
  }
  return rows;
}

std::string brandKitMonogram(const std::string& name) {
  if (name.empty()) return "?";
  // The first byte of a UTF-8 character tells its length: a lead of 0xC3 means 2 bytes, so the cut
  // does not split the character. The min below covers a name that ends too early.
  std::size_t length = 1;
  const auto lead = static_cast<unsigned char>(name[0]);
  if (lead >= 0xF0)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC0)
    length = 2;
  return base::toUpperCase(name.substr(0, std::min(length, name.size())));
}

}  // namespace tovik::product_ui
