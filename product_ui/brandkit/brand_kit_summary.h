#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tovik::project {
struct BrandKit;
}

namespace tovik::product_ui {

struct BrandFontSummary {
  std::string family;
  std::vector<std::int64_t> weights;
  // "heading", "body" or "mono".
  std::string usage;
};

// A brand kit as the brand kits list shows it.
struct BrandKitSummary {
  std::string id;
  std::string name;
  // Token and ARGB colour.
  std::vector<std::pair<std::string, std::uint32_t>> colours;
  std::vector<BrandFontSummary> fonts;
  std::vector<std::string> logos;
  std::string updatedAgo;
  bool active = false;
  std::int64_t usageCount = 0;
  // The smallest spacing step, as "4px base".
  std::optional<std::string> spacingLabel;
};

// The summary of a stored kit: colours whose light (else dark) text reads as a hex colour, one
// font per text style with a family (or the default family alone), the logos and the spacing base.
BrandKitSummary brandKitToViewModel(const project::BrandKit& kit, const std::string& uid);

// "#RRGGBB" or "#AARRGGBB" ("#" optional; six digits are opaque); none otherwise.
std::optional<std::uint32_t> parseBrandHexColour(const std::string& text);

}  // namespace tovik::product_ui
