/*
 * Wraps the child in an inherited theme and an icon theme, and finds the nearest such theme for
 * views below.
 */
#include "quillon/theme/theme.h"

#include "quillon/theme/icon_theme.h"

namespace quillon {

ViewRef Theme::build(BuildContext&) const {
  return makeView<InheritedTheme>(data, makeView<IconTheme>(data.iconTheme, child));
}

const ThemeData* Theme::maybeOf(BuildContext& context) {
  const InheritedTheme* t = context.dependOnInheritedViewOfExactType<InheritedTheme>();
  return t ? &t->data : nullptr;
}

const ThemeData& Theme::of(BuildContext& context) {
  if (const ThemeData* d = maybeOf(context)) return *d;
  // Built once and kept for the program's life, so the returned reference stays valid.
  static const ThemeData fallback = ThemeData::light();
  return fallback;
}

}  // namespace quillon
