/*
 * Resolves a dynamic colour to the plain colour for the theme brightness found at `context`.
 */
#include "quillon/cupertino/cupertino_system_colors.h"

#include "quillon/theme/cupertino_theme.h"

namespace quillon {

Color resolveCupertinoColor(const CupertinoDynamicColor& color, BuildContext& context) {
  return color.resolve(CupertinoTheme::brightnessOf(context));
}

}  // namespace quillon
