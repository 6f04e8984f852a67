/*
 * Derives a complete ThemeData from a colour scheme. light and dark run one seed through fromSeed,
 * which generates the scheme and passes it to fromColorScheme; that method takes text, surface and
 * divider colours from the scheme and uses fixed light or dark values for many legacy colours.
 * Fields it does not assign, such as density and the component themes, keep their defaults.
 */
#include "quillon/theme/theme_data.h"

namespace quillon {

namespace {
constexpr Color kDefaultSeed{0xFF2196F3};
}

ThemeData ThemeData::fromColorScheme(const ColorScheme& scheme) {
  const bool dark = scheme.brightness() == Brightness::dark;
  ThemeData t;
  t.brightness = scheme.brightness();
  t.colorScheme = scheme;
  // The type scale comes without colours, so this partial style supplies the text and decoration
  // colour to every slot.
  TextStyle onSurface;
  onSurface.color = scheme.onSurface();
  onSurface.decorationColor = scheme.onSurface();
  t.textTheme = TextTheme::materialTypeScale().apply(onSurface);
  TextStyle onPrimary;
  // In a dark theme primaryColor is the surface colour, so text over it takes onSurface rather
  // than onPrimary.
  onPrimary.color = dark ? scheme.onSurface() : scheme.onPrimary();
  t.primaryTextTheme = TextTheme::materialTypeScale().apply(onPrimary);
  t.iconTheme = {dark ? colors::white : Color(0xDD000000), 24.0, 1.0};
  t.primaryIconTheme = {dark ? scheme.onSurface() : scheme.onPrimary(), 24.0, 1.0};

  t.primaryColor = dark ? scheme.surface() : scheme.primary();
  t.primaryColorLight = dark ? Color(0xFF9E9E9E) : Color(0xFFBBDEFB);
  t.primaryColorDark = dark ? colors::black : Color(0xFF1976D2);
  t.canvasColor = scheme.surface();
  t.cardColor = scheme.surface();
  t.scaffoldBackgroundColor = scheme.surface();
  t.dividerColor = scheme.outlineVariant();
  t.shadowColor = scheme.shadow();
  t.focusColor = dark ? Color(0x1FFFFFFF) : Color(0x1F000000);
  t.hoverColor = dark ? Color(0x0AFFFFFF) : Color(0x0A000000);
  // Material 3 presses show a splash only, no highlight.
  t.highlightColor = colors::transparent;
  t.splashColor = dark ? Color(0x40CCCCCC) : Color(0x66C8C8C8);
  t.unselectedWidgetColor = dark ? Color(0xB3FFFFFF) : Color(0x8A000000);
  t.disabledColor = dark ? Color(0x62FFFFFF) : Color(0x61000000);
  t.secondaryHeaderColor = dark ? Color(0xFF616161) : Color(0xFFE3F2FD);
  t.hintColor = dark ? Color(0x99FFFFFF) : Color(0x99000000);
  return t;
}

ThemeData ThemeData::light() {
  // Generated on the first call only; each caller gets its own copy to modify.
  static const ThemeData theme = fromSeed(kDefaultSeed, Brightness::light);
  return theme;
}

ThemeData ThemeData::dark() {
  static const ThemeData theme = fromSeed(kDefaultSeed, Brightness::dark);
  return theme;
}

}  // namespace quillon
