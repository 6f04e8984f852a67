/*
 * Turns a save request into a new stored kit. savedBrandKit converts each part of the request into
 * the project's own types, gathers them in one set of changes and lets the stored kit's copyWith
 * produce the result. The stored kit is only read, and it supplies what the request has no field
 * for, such as the typography scale. The helpers keep the order of the entries they are given, and
 * numbers pass through savedNumber so that whole ones are written as such.
 */
#include "product_ui/brandkit/brand_kit_save.h"

#include <cmath>
#include <limits>

namespace tovik::product_ui {
namespace {

// Whole values stay whole in the document ("8", not "8.0").
project::BrandNumber savedNumber(double value) {
  // 8.0 is stored as the whole number 8 and 8.5 as a real one. The largest int64 rounds up to 2^63
  // as a double, so the strict comparison keeps out values whose cast would overflow. Infinities
  // and NaN take the real branch.
  if (std::isfinite(value) && value == std::trunc(value) &&
      std::fabs(value) < static_cast<double>(std::numeric_limits<std::int64_t>::max()))
    return project::BrandNumber::whole(static_cast<std::int64_t>(value));
  return project::BrandNumber::real(value);
}

// toSave already delivers trimmed families; this gives the same result for a request that was
// built in another way.
std::optional<std::string> savedFamily(const std::optional<std::string>& given) {
  if (!given) return std::nullopt;
  std::string trimmed = trimDraftText(*given);
  if (trimmed.empty()) return std::nullopt;
  return trimmed;
}

// Merges styles of the same name: the later one supplies the whole value and the first one's
// position stays. Nothing is combined field by field, so a weight set only in the earlier style is
// lost.
template <class Value>
void savedPutNamed(project::OrderedEntries<Value>& entries, const std::string& name, Value value) {
  for (auto& [each, held] : entries)
    if (each == name) {
      held = std::move(value);
      return;
    }
  entries.emplace_back(name, std::move(value));
}

project::BrandKitTypography savedTypography(const project::BrandKit& stored,
                                            const BrandKitSaveRequest& request) {
  project::BrandKitTypography typography;
  typography.fontFamily = savedFamily(request.fontFamily);
  typography.fontFamilyMono = savedFamily(request.fontFamilyMono);
  // The request carries no scale, so without this line each save would drop the stored one.
  if (stored.typography) typography.scale = stored.typography->scale;
  for (const BrandKitTextStyleSpec& spec : request.textStyles) {
    project::BrandTextStyle style;
    style.fontSize = savedNumber(spec.size);
    style.fontWeight = spec.weight;
    // Absent line height and letter spacing stay unset instead of being written as zero.
    if (spec.lineHeight) style.lineHeight = savedNumber(*spec.lineHeight);
    if (spec.tracking) style.letterSpacing = savedNumber(*spec.tracking);
    style.fontFamily = spec.fontFamily;
    style.color = spec.color;
    savedPutNamed(typography.styles, spec.name, std::move(style));
  }
  typography.fontAssets.assign(request.fontAssets.begin(), request.fontAssets.end());
  return typography;
}

// The inverse of viewTokens. Entries are appended without a search for duplicates, because
// tokenMap has already merged rows of the same name.
project::BrandSizeTokenMap savedTokens(const BrandKitTokenMap& tokens) {
  project::BrandSizeTokenMap map;
  for (const auto& [name, value] : tokens) {
    if (const double* single = std::get_if<double>(&value)) {
      map.emplace_back(name, project::BrandSizeToken{savedNumber(*single)});
      continue;
    }
    project::BrandNumberMap classes;
    for (const auto& [sizeClass, each] : std::get<1>(value))
      classes.emplace_back(sizeClass, savedNumber(each));
    map.emplace_back(name, project::BrandSizeToken{std::move(classes)});
  }
  return map;
}

// An empty input gives an empty map, which is how breakpoints and responsive values that all equal
// their defaults are stored.
project::BrandNumberMap savedNumbers(const std::vector<std::pair<std::string, double>>& values) {
  project::BrandNumberMap map;
  for (const auto& [name, value] : values) map.emplace_back(name, savedNumber(value));
  return map;
}

}  // namespace

project::BrandKit savedBrandKit(const project::BrandKit& stored, const BrandKitSaveRequest& request) {
  project::BrandKitChanges changes;
  changes.name = request.name;
  // BrandColor takes its role before the two colours, while the request's colour token has it
  // last. The values are positional, so the order here must follow the stored type.
  std::vector<project::BrandColor> colors;
  for (const BrandKitColorToken& color : request.colors)
    colors.push_back(project::BrandColor{color.token, color.role, color.light, color.dark});
  changes.colors = std::move(colors);
  changes.typography = std::optional<project::BrandKitTypography>(savedTypography(stored, request));
  changes.spacing = savedTokens(request.spacing);
  changes.radii = savedTokens(request.radii);
  project::OrderedEntries<project::BrandShadowSpec> shadows;
  for (const auto& [name, shadow] : request.shadows)
    shadows.emplace_back(
        name, project::BrandShadowSpec{savedNumber(shadow.x), savedNumber(shadow.y), savedNumber(shadow.blur),
                                       savedNumber(shadow.spread), shadow.color});
  changes.shadows = std::move(shadows);
  changes.breakpoints = savedNumbers(request.breakpoints);
  changes.responsive = savedNumbers(request.responsive);
  std::vector<project::BrandLogo> logos;
  for (const BrandKitLogoValue& logo : request.logos) logos.push_back({logo.name, logo.path, logo.tint});
  changes.logos = std::move(logos);
  // The older list is emptied explicitly while the tone from the request goes into the voice value
  // set next.
  changes.voiceTone = std::vector<std::string>{};
  changes.voice = std::optional<project::BrandVoice>(
      project::BrandVoice{request.voice.tone, request.voice.forbidden, request.voice.keywords,
                          request.voice.good, request.voice.bad});
  // Generated macros are not stored, since brandKitDraftViewOf derives them again from the text
  // styles. Requests from toSave contain none.
  std::vector<project::BrandComponent> components;
  for (const BrandKitComponentSpec& component : request.components)
    if (!component.generated) components.push_back({component.name, component.source});
  changes.components = std::move(components);
  // The slug comes first here but third in DraftIconSet as brandKitDraftViewOf fills it. Several
  // of these fields are text, so a mix-up could go unnoticed by the compiler.
  std::vector<project::BrandIconFont> icons;
  for (const DraftIconSet& set : request.icons) icons.push_back({set.slug, set.family, set.path, set.styled});
  changes.icons = std::move(icons);
  return stored.copyWith(changes);
}

}  // namespace tovik::product_ui
