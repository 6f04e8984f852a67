#pragma once

#include "quillon/foundation/color.h"
#include "quillon/theme/app_bar_theme_data.h"
#include "quillon/theme/card_theme_data.h"
#include "quillon/theme/color_scheme.h"
#include "quillon/theme/input_decoration_theme_data.h"
#include "quillon/theme/navigation_bar_theme_data.h"
#include "quillon/theme/elevated_button_theme.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/theme/text_theme.h"
#include "quillon/theme/theme_extensions.h"
#include "quillon/theme/visual_density.h"

namespace quillon {

// The look of material-style views: the colour scheme, the type scale coloured for it, icons,
// density and the legacy colours that older controls read. A copy with fields replaced is a
// plain copy with those fields assigned.
struct ThemeData {
  Brightness brightness = Brightness::light;
  ColorScheme colorScheme;
  TextTheme textTheme;
  TextTheme primaryTextTheme;
  IconThemeData iconTheme;
  IconThemeData primaryIconTheme;
  VisualDensity visualDensity = VisualDensity::adaptivePlatformDensity();
  bool useMaterial3 = true;
  // Yes: dark surfaces lighten with their elevation.
  bool applyElevationOverlayColor = false;
  ElevatedButtonThemeData elevatedButtonTheme;

  Color primaryColor, primaryColorLight, primaryColorDark;
  Color canvasColor, cardColor, dividerColor, scaffoldBackgroundColor;
  Color focusColor, hoverColor, highlightColor, splashColor, shadowColor;
  Color unselectedWidgetColor, disabledColor, secondaryHeaderColor, hintColor;

  // What controls of these kinds take when they set nothing themselves.
  AppBarThemeData appBarTheme;
  CardThemeData cardTheme;
  InputDecorationThemeData inputDecorationTheme;
  NavigationBarThemeData navigationBarTheme;

  // Looks of views outside the toolkit, one per type (`extension<T>()` reads one).
  ThemeExtensions extensions;
  template <class T>
  const T* extension() const {
    return extensions.get<T>();
  }

  // A whole theme for a colour scheme: its brightness, its text colours and legacy colours.
  static ThemeData fromColorScheme(const ColorScheme& scheme);
  static ThemeData fromSeed(Color seed, Brightness brightness = Brightness::light) {
    return fromColorScheme(ColorScheme::fromSeed(seed, brightness));
  }
  // The default themes: schemes generated from the default blue seed.
  static ThemeData light();
  static ThemeData dark();
  bool operator==(const ThemeData&) const = default;
};

}  // namespace quillon
