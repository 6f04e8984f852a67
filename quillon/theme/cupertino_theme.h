#pragma once

#include <optional>

#include "quillon/painting/text_style.h"
#include "quillon/theme/cupertino_dynamic_color.h"
#include "quillon/views/inherited_view.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The iOS-style look. Colours are dynamic until resolved for a place in the tree; an absent
// brightness follows the platform's.
struct CupertinoThemeData {
  std::optional<Brightness> brightness;
  CupertinoDynamicColor primaryColor = cupertino_colors::systemBlue;
  CupertinoDynamicColor primaryContrastingColor = CupertinoDynamicColor::plain(colors::white);
  CupertinoDynamicColor barBackgroundColor = cupertino_colors::barBackground;
  CupertinoDynamicColor scaffoldBackgroundColor = cupertino_colors::systemBackground;
  // Styles without colours; the resolved theme colours them.
  TextStyle textStyle = defaultTextStyle();
  TextStyle actionTextStyle = defaultTextStyle();
  TextStyle navTitleTextStyle = navTitleStyle();
  TextStyle navLargeTitleTextStyle = navLargeTitleStyle();
  TextStyle tabLabelTextStyle = tabLabelStyle();
  bool applyThemeToAll = false;

  // Plain colours for a brightness and contrast, and text styles coloured with them.
  struct Resolved {
    Brightness brightness;
    Color primaryColor, primaryContrastingColor, barBackgroundColor, scaffoldBackgroundColor;
    TextStyle textStyle, actionTextStyle, navTitleTextStyle, navLargeTitleTextStyle, tabLabelTextStyle;
    bool operator==(const Resolved&) const = default;
  };
  Resolved resolve(Brightness platformBrightness, ContrastLevel contrast = ContrastLevel::normal) const;

  static TextStyle defaultTextStyle();
  static TextStyle navTitleStyle();
  static TextStyle navLargeTitleStyle();
  static TextStyle tabLabelStyle();
  bool operator==(const CupertinoThemeData&) const = default;
};

// Gives iOS-style views below it their theme.
class CupertinoTheme : public InheritedView {
 public:
  CupertinoTheme(CupertinoThemeData data, ViewRef child, KeyRef key = nullptr)
      : InheritedView(std::move(child), std::move(key)), data(std::move(data)) {}
  CupertinoThemeData data;
  bool updateShouldNotify(const InheritedView& old) const override {
    return static_cast<const CupertinoTheme&>(old).data != data;
  }
  // The enclosing theme (or the default one) resolved with the brightness where it is read.
  static CupertinoThemeData::Resolved of(BuildContext& context);
  static const CupertinoThemeData* maybeDataOf(BuildContext& context);
  // The theme's brightness, else the platform's.
  static Brightness brightnessOf(BuildContext& context);
};

}  // namespace quillon
