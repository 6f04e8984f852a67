/*
 * Looks up the nearest icon theme and combines its data with the fallback or with new overrides.
 */
#include "quillon/theme/icon_theme.h"

namespace quillon {

IconThemeData IconTheme::of(BuildContext& context) {
  const IconTheme* t = context.dependOnInheritedViewOfExactType<IconTheme>();
  return t ? IconThemeData::fallback().merge(t->data) : IconThemeData::fallback();
}

ViewRef IconTheme::merge(BuildContext& context, const IconThemeData& data, ViewRef child) {
  const IconTheme* t = context.dependOnInheritedViewOfExactType<IconTheme>();
  // The fallback is not mixed in here, so fields nobody set stay unset.
  const IconThemeData base = t ? t->data : IconThemeData{};
  return makeView<IconTheme>(base.merge(data), std::move(child));
}

}  // namespace quillon
