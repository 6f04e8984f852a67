/*
 * Condenses a stored kit into the few facts an overview of it shows: parsed colours, fonts with
 * their usage, logo names and a spacing label. brandKitToViewModel drives the helpers and only
 * reads the kit. Values that are missing or cannot be parsed are left out rather than reported.
 */
#include "product_ui/brandkit/brand_kit_summary.h"

#include <cmath>
#include <cstdio>

#include "project/brandkit/brand_kit.h"

namespace tovik::product_ui {
namespace {

// Matches whole names and respects case, so "h1" is a heading while "H1" and "headline" count as
// body.
std::string usageOf(const std::string& style) {
  for (const char* heading : {"display", "heading", "title", "h1", "h2", "h3"})
    if (style == heading) return "heading";
  if (style == "code" || style == "mono") return "mono";
  return "body";
}

std::vector<BrandFontSummary> fontsOf(const project::BrandKit& kit) {
  std::vector<BrandFontSummary> fonts;
  if (!kit.typography) return fonts;
  const project::BrandKitTypography& typography = *kit.typography;
  // Without any text styles the default family is still listed, as a body font with no weights.
  if (typography.styles.empty()) {
    if (typography.fontFamily) fonts.push_back({*typography.fontFamily, {}, "body"});
    return fonts;
  }
  for (const auto& [name, style] : typography.styles) {
    const std::string usage = usageOf(name);
    // The style's own family comes first, then the mono family for mono styles, then the default
    // one. A style that finds none is skipped. Styles sharing a family each get their own entry.
    std::optional<std::string> family = style.fontFamily;
    if (!family && usage == "mono") family = typography.fontFamilyMono;
    if (!family) family = typography.fontFamily;
    if (!family) continue;
    std::vector<std::int64_t> weights;
    if (style.fontWeight) weights.push_back(*style.fontWeight);
    fonts.push_back({*family, std::move(weights), usage});
  }
  return fonts;
}

// Zero and negative values are ignored, so a "none" token of 0 cannot become the base.
void smallestPositive(double value, std::optional<double>& smallest) {
  if (value > 0 && (!smallest || value < *smallest)) smallest = value;
}

// Takes the smallest positive value over all spacing tokens, per-class values included: 0, 4 and 8
// give "4px base", and 4.5 gives "4.5px base".
std::optional<std::string> spacingLabelOf(const project::BrandKit& kit) {
  std::optional<double> smallest;
  for (const auto& [name, token] : kit.spacing) {
    if (const auto* number = std::get_if<project::BrandNumber>(&token.value))
      smallestPositive(number->toDouble(), smallest);
    else
      for (const auto& [size, perClass] : std::get<project::BrandNumberMap>(token.value))
        if (size == "expanded" || size == "medium" || size == "compact") smallestPositive(perClass.toDouble(), smallest);
  }
  if (!smallest) return std::nullopt;
  char text[40];
  // Whole numbers are printed without decimals because %g would switch to an exponent for large
  // ones, such as 1e+06.
  if (*smallest == std::floor(*smallest))
    std::snprintf(text, sizeof text, "%.0f", *smallest);
  else
    std::snprintf(text, sizeof text, "%g", *smallest);
  return std::string(text) + "px base";
}

}  // namespace

// Accepts six or eight hex digits with or without "#". Six digits get FF in front as full opacity,
// so "#1A2B3C" becomes 0xFF1A2B3C; eight are read as they stand, with the first two in that top
// byte.
std::optional<std::uint32_t> parseBrandHexColour(const std::string& text) {
  std::string digits = !text.empty() && text.front() == '#' ? text.substr(1) : text;
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Checking the digits first means stoul cannot throw, and eight hex digits always fit into 32
  // bits.
  if (digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return std::nullopt;
  if (digits.size() == 6) digits = "FF" + digits;
  return static_cast<std::uint32_t>(std::stoul(digits, nullptr, 16));
}

BrandKitSummary brandKitToViewModel(const project::BrandKit& kit, const std::string& uid) {
  BrandKitSummary summary;
  summary.id = uid;
  summary.name = kit.name.empty() ? uid : kit.name;
  for (const project::BrandColor& colour : kit.colors) {
    // The dark value is used only when there is no light one.
    const std::optional<std::string>& text = colour.light ? colour.light : colour.dark;
    if (!text) continue;
    if (std::optional<std::uint32_t> value = parseBrandHexColour(*text))
      summary.colours.emplace_back(colour.token, *value);
  }
  summary.fonts = fontsOf(kit);
  for (const project::BrandLogo& logo : kit.logos) summary.logos.push_back(logo.name);
  summary.spacingLabel = spacingLabelOf(kit);
  return summary;
}

}  // namespace tovik::product_ui
