/*
 * Builds the two shared studio themes from the palettes, switches between themes and exports one
 * as a JSON document.
 */
#include "project/design/tovik_editor_theme.h"

#include "base/json/json.h"

namespace tovik::project {
namespace {

// One shadow per list, in the order x, y, blur, spread, colour. The drawer's falls to the left,
// the others downwards.
TovikShadows shadowsOf(uint32_t lift, uint32_t pop, uint32_t drawer) {
  return {{{0, 4, 12, 0, lift}}, {{0, 12, 32, 0, pop}}, {{-12, 0, 32, 0, drawer}}};
}

// The primary gradient is the same in both variants, whatever the light palette's stops say.
TovikGradients primaryGradient() { return {{-1, -1, 1, 1, {0xFF6938EF, 0xFF9B8AFB}}}; }

}  // namespace

// Built once on first use; later calls return the same object.
const TovikEditorTheme& TovikEditorTheme::dark() {
  static const TovikEditorTheme theme{TovikBrightness::dark, TovikColors::dark,
                                      shadowsOf(0x38000000, 0x73000000, 0x52000000), primaryGradient()};
  return theme;
}

const TovikEditorTheme& TovikEditorTheme::light() {
  static const TovikEditorTheme theme{TovikBrightness::light, TovikColors::light,
                                      shadowsOf(0x0F14082F, 0x1F14082F, 0x2914082F), primaryGradient()};
  return theme;
}

// Returns a reference to one of the two themes, not a copy, so both must outlive the result.
const TovikEditorTheme& TovikEditorTheme::lerp(const TovikEditorTheme* other, double t) const {
  if (other == nullptr || t < 0.5) return *this;
  return *other;
}

base::Json TovikEditorTheme::toBaseThemeDocument() const {
  base::Json colorMap = base::Json::object();
  // The names and "#AARRGGBB" strings come from toTokenMap, so a token added there appears here
  // too.
  for (const auto& [name, value] : colors.toTokenMap()) colorMap[name] = value;
  base::Json document = base::Json::object();
  document["brightness"] = brightness == TovikBrightness::dark ? "dark" : "light";
  document["colors"] = std::move(colorMap);
  document["typography"] = {{"fontFamily", "packages/tovik_design_tokens/Inter"},
                            {"fontFamilyMono", "monospace"}};
  return document;
}

}  // namespace tovik::project
