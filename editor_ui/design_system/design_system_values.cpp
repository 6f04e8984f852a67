/*
 * Converts a brand kit's stored colours, sizes and text styles into the numbers and labels that a
 * preview draws. Colour text goes through one hex reader into a packed 0xAARRGGBB integer, and
 * `designSystemHexOf` turns such an integer back into text. Colour text that does not read yields
 * no value, except for a shadow, which gets a fixed colour. A size token holds either one number
 * or a map by size class, and both size functions branch on that first. The functions keep no
 * state, so they can be called in any order.
 */
#include "editor_ui/design_system/design_system_values.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "base/text/ascii.h"
#include "project/brandkit/brand_number.h"

namespace tovik::editor_ui {
namespace {

// Expects the digits without '#'. Six digits count as opaque, so "336699" becomes 0xFF336699;
// eight carry the alpha first, so "80336699" becomes 0x80336699.
std::optional<std::uint32_t> designHexDigits(std::string_view digits) {
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  // Must come before `std::stoul`, which throws on text without digits and would itself accept a
  // sign, leading blanks or "0x".
  if (!std::all_of(digits.begin(), digits.end(), [](char c) { return base::isAsciiHexDigit(c); }))
    return std::nullopt;
  // At most eight hex digits get here, so the value fits 32 bits and the cast loses nothing.
  std::uint32_t value = std::uint32_t(std::stoul(std::string(digits), nullptr, 16));
  if (digits.size() == 6) value |= 0xFF000000u;
  return value;
}

std::string designNumberText(double v) {
  char text[64];
  // Whole numbers below 1e15 print in full: 1200000 gives "1200000", where "%g" would give
  // "1.2e+06". Other values keep up to six significant digits, so 8.5 gives "8.5".
  if (v == std::floor(v) && std::abs(v) < 1e15)
    std::snprintf(text, sizeof text, "%.0f", v);
  else
    std::snprintf(text, sizeof text, "%g", v);
  return text;
}

bool designIsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

const project::BrandNumber* designSizeClass(const project::BrandNumberMap& map, std::string_view name) {
  return project::findEntry(map, name);
}

}  // namespace

std::optional<std::uint32_t> designSystemParseHex(const std::optional<std::string>& text) {
  // Empty text has to leave here, because `front()` below needs at least one character.
  if (!text || text->empty()) return std::nullopt;
  std::string_view digits = *text;
  // Drops a single '#'; a second one stays and fails the digit check. Blanks are not trimmed,
  // unlike in `designSystemShadowColor`.
  if (digits.front() == '#') digits.remove_prefix(1);
  return designHexDigits(digits);
}

std::string designSystemHexOf(std::uint32_t argb) {
  char text[16];
  // Opaque alpha can be left out because the reader puts it back: 0xFF336699 gives "#336699" and
  // 0x80336699 gives "#80336699", and both read back to the same integer.
  if ((argb >> 24) == 0xFF)
    std::snprintf(text, sizeof text, "#%06X", argb & 0xFFFFFFu);
  else
    std::snprintf(text, sizeof text, "#%08X", argb);
  return text;
}

std::uint32_t designSystemShadowColor(std::string_view text) {
  while (!text.empty() && designIsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && designIsBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  // Text that was empty or blank arrives with length 0, fails the length check and gets the
  // fallback too.
  return designHexDigits(text).value_or(0x22000000u);
}

std::vector<DesignSystemColorEntry> designSystemKitColors(const BrandKitView& kit, bool dark) {
  std::vector<DesignSystemColorEntry> entries;
  for (const project::BrandColor& c : kit.colors) {
    // The other value steps in only when the preferred one is absent. A preferred value that is
    // present but does not read is not replaced, and its colour is skipped.
    const std::optional<std::string>& first = dark ? c.dark : c.light;
    const std::optional<std::string>& second = dark ? c.light : c.dark;
    const auto color = designSystemParseHex(first ? first : second);
    if (color) entries.push_back({*color, c.token});
  }
  return entries;
}

double designSystemSizeRepr(const project::BrandSizeToken& token) {
  if (const auto* number = std::get_if<project::BrandNumber>(&token.value)) return number->toDouble();
  const auto& map = std::get<project::BrandNumberMap>(token.value);
  // Runs from the largest class down, the reverse of the label's order: a map with compact 8 and
  // medium 12 is drawn with 12 but labelled "8·12px".
  for (const char* name : {"expanded", "medium", "compact"})
    if (const auto* n = designSizeClass(map, name)) return n->toDouble();
  return 0;
}

std::string designSystemSizeLabel(const project::BrandSizeToken& token) {
  if (const auto* number = std::get_if<project::BrandNumber>(&token.value))
    return designNumberText(number->toDouble()) + "px";
  const auto& map = std::get<project::BrandNumberMap>(token.value);
  std::string label;
  for (const char* name : {"compact", "medium", "expanded"}) {
    const auto* n = designSizeClass(map, name);
    if (!n) continue;
    if (!label.empty()) label += "\u00B7";
    label += designNumberText(n->toDouble());
  }
  return label.empty() ? "\u2014" : label + "px";
}

int designSystemSampleWeight(std::optional<int> weight) {
  if (!weight) return 400;
  // There is no rounding to the nearest weight: 350 and 950 both fall through to 400, as 400
  // itself does.
  for (int standard : {100, 200, 300, 500, 600, 700, 800, 900})
    if (*weight == standard) return standard;
  return 400;
}

double designSystemSampleSize(double size) { return std::min(size, 22.0); }

// Shows the style's own numbers, not the sample's: size 40 with weight 350 reads "40px · 350",
// while the sample functions give 22 and 400.
std::string designSystemStyleDescriptor(const BrandKitTextStyleSpec& style) {
  return designNumberText(style.size) + "px \u00B7 " + std::to_string(style.weight.value_or(400));
}

}  // namespace tovik::editor_ui
