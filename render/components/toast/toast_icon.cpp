/*
 * Pairs an icon's ligature with its font family, taking the registry's default spec when it has
 * none for `iconFont`.
 */
#include "render/components/toast/toast_icon.h"

#include "render/components/fonts/icon_font_registry.h"

namespace tovik::render {

TovikToastIcon tovikToastIcon(const std::string& iconName, const std::optional<std::string>& iconFont) {
  const IconFontRegistry& registry = IconFontRegistry::instance();
  const IconFontSpec spec = registry.specFor(iconFont).value_or(registry.defaultSpec());
  return {registry.ligature(iconName, iconFont), spec.family};
}

}  // namespace tovik::render
