/*
 * Builds the theme document of each mode from a kit. compileTheme runs compileMode for light and
 * for dark; the mode affects only the brightness and the colours, while typography, sizes, shadows
 * and number maps come out the same in both. Brightness and colors are always written and the
 * other sections only when the kit fills them, so an empty kit yields just those two keys.
 */
#include "project/brandkit/brand_kit_compiler.h"

#include "base/json/json.h"
#include "project/brandkit/brand_kit.h"

namespace tovik::project {
namespace {

// Falls back to the other mode's value when the wanted one is absent, so a colour with only a
// light value appears in both documents. The result refers into color, which must outlive it.
const std::optional<std::string>& chosenValue(const BrandColor& color, bool darkMode) {
  if (darkMode) return color.dark ? color.dark : color.light;
  return color.light ? color.light : color.dark;
}

base::Json textStyleJson(const BrandTextStyle& style) {
  base::Json object = base::Json::object();
  object["fontSize"] = style.fontSize.toJson();
  if (style.fontWeight) object["fontWeight"] = *style.fontWeight;
  if (style.letterSpacing) object["letterSpacing"] = style.letterSpacing->toJson();
  // The kit gives the line height in logical pixels, the theme as a multiple of the font size.
  if (style.lineHeight && style.fontSize.toDouble() > 0) {
    // A line height of 24 at font size 16 gives 1.5. A size of zero or less leaves height out,
    // which keeps the division defined.
    object["height"] = style.lineHeight->toDouble() / style.fontSize.toDouble();
  }
  if (style.fontFamily) object["fontFamily"] = *style.fontFamily;
  if (style.color) object["color"] = *style.color;
  return object;
}

}  // namespace

base::Json BrandKitCompiler::compileTheme(const BrandKit& kit) {
  base::Json themes = base::Json::object();
  themes["light"] = compileMode(kit, "light");
  themes["dark"] = compileMode(kit, "dark");
  return themes;
}

base::Json BrandKitCompiler::compileMode(const BrandKit& kit, std::string_view mode) {
  const bool darkMode = mode == "dark";
  base::Json document = base::Json::object();
  document["brightness"] = std::string(mode);

  base::Json colors = base::Json::object();
  for (const auto& color : kit.colors) {
    // Without a token there is no key to store the colour under.
    if (color.token.empty()) continue;
    const auto& value = chosenValue(color, darkMode);
    // Assigning keeps the token at its first place while the later value wins.
    if (value && !value->empty()) colors[color.token] = *value;
  }
  document["colors"] = std::move(colors);

  const auto& typography = kit.typography;
  // The scale and the font assets are not compiled, so a typography with only those adds no
  // section.
  if (typography && (typography->fontFamily || typography->fontFamilyMono)) {
    base::Json families = base::Json::object();
    if (typography->fontFamily) families["fontFamily"] = *typography->fontFamily;
    if (typography->fontFamilyMono) families["fontFamilyMono"] = *typography->fontFamilyMono;
    document["typography"] = std::move(families);
  }
  if (typography && !typography->styles.empty()) {
    base::Json styles = base::Json::object();
    for (const auto& [name, style] : typography->styles) styles[name] = textStyleJson(style);
    document["textStyle"] = std::move(styles);
  }
  if (!kit.spacing.empty()) document["spacing"] = brandSizeTokenMapToJson(kit.spacing);
  if (!kit.radii.empty()) document["radii"] = brandSizeTokenMapToJson(kit.radii);
  if (!kit.shadows.empty()) {
    base::Json shadows = base::Json::object();
    for (const auto& [name, shadow] : kit.shadows) shadows[name] = shadow.toJson();
    document["shadows"] = std::move(shadows);
  }
  if (!kit.breakpoints.empty()) document["breakpoints"] = brandNumberMapToJson(kit.breakpoints);
  if (!kit.responsive.empty()) document["responsive"] = brandNumberMapToJson(kit.responsive);
  return document;
}

}  // namespace tovik::project
