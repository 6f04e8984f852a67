/*
 * Supplies the default text styles and turns a theme's dynamic colours into plain ones for a place
 * in the tree. The static lookups find the enclosing theme and settle the brightness, then
 * resolve() picks the colours and fills them into the styles.
 */
#include "quillon/theme/cupertino_theme.h"

#include "quillon/views/media_query.h"

namespace quillon {

TextStyle CupertinoThemeData::defaultTextStyle() {
  TextStyle s;
  s.fontSize = 17.0;
  s.letterSpacing = -0.41;
  return s;
}

TextStyle CupertinoThemeData::navTitleStyle() {
  TextStyle s;
  s.fontSize = 17.0;
  s.fontWeight = FontWeight{600};
  s.letterSpacing = -0.41;
  return s;
}

TextStyle CupertinoThemeData::navLargeTitleStyle() {
  TextStyle s;
  s.fontSize = 34.0;
  s.fontWeight = FontWeight{700};
  s.letterSpacing = 0.38;
  return s;
}

TextStyle CupertinoThemeData::tabLabelStyle() {
  TextStyle s;
  s.fontSize = 10.0;
  s.fontWeight = FontWeight{500};
  s.letterSpacing = -0.24;
  return s;
}

CupertinoThemeData::Resolved CupertinoThemeData::resolve(Brightness platformBrightness, ContrastLevel contrast) const {
  // A brightness set in the theme wins over the argument, so a dark theme stays dark on a light
  // platform.
  const Brightness b = brightness.value_or(platformBrightness);
  Resolved r;
  r.brightness = b;
  r.primaryColor = primaryColor.resolve(b, contrast);
  r.primaryContrastingColor = primaryContrastingColor.resolve(b, contrast);
  r.barBackgroundColor = barBackgroundColor.resolve(b, contrast);
  r.scaffoldBackgroundColor = scaffoldBackgroundColor.resolve(b, contrast);
  auto colored = [](TextStyle s, Color c) {
    // Only a missing colour is filled in. The style is taken by value, so the theme's own styles
    // are left as they were.
    if (!s.color) s.color = c;
    return s;
  };
  const Color labelColor = cupertino_colors::label.resolve(b, contrast);
  r.textStyle = colored(textStyle, labelColor);
  r.actionTextStyle = colored(actionTextStyle, r.primaryColor);
  r.navTitleTextStyle = colored(navTitleTextStyle, labelColor);
  r.navLargeTitleTextStyle = colored(navLargeTitleTextStyle, labelColor);
  r.tabLabelTextStyle = colored(tabLabelTextStyle, cupertino_colors::inactiveGray.resolve(b, contrast));
  return r;
}

const CupertinoThemeData* CupertinoTheme::maybeDataOf(BuildContext& context) {
  const CupertinoTheme* t = context.dependOnInheritedViewOfExactType<CupertinoTheme>();
  return t ? &t->data : nullptr;
}

Brightness CupertinoTheme::brightnessOf(BuildContext& context) {
  const CupertinoThemeData* d = maybeDataOf(context);
  // A theme that leaves brightness unset falls through to the media query, and with neither the
  // answer is light.
  if (d && d->brightness) return *d->brightness;
  const MediaQueryData* media = MediaQuery::maybeOf(context);
  return media ? media->platformBrightness : Brightness::light;
}

CupertinoThemeData::Resolved CupertinoTheme::of(BuildContext& context) {
  const CupertinoThemeData* d = maybeDataOf(context);
  const Brightness b = brightnessOf(context);
  // No contrast is passed, so colours come out at normal contrast. With no enclosing theme, a
  // default-built one is resolved with the same brightness.
  return d ? d->resolve(b) : CupertinoThemeData{}.resolve(b);
}

}  // namespace quillon
