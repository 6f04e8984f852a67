#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/navigation_destination.h"
#include "quillon/theme/icon_theme.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class NavigationRailLabelType { none, selected, all };

// The material-style column of destinations at the side of a page, between an optional leading
// and trailing view; extended, it shows each label beside its icon.
class NavigationRail : public StatelessView {
 public:
  NavigationRail(NavigationDestinations destinations, KeyRef key = nullptr)
      : StatelessView(std::move(key)), destinations(std::move(destinations)) {}
  NavigationDestinations destinations;
  int selectedIndex = 0;
  NavigationSelect onDestinationSelected;
  ViewRef leading;
  ViewRef trailing;
  bool extended = false;
  std::optional<Color> backgroundColor;
  std::optional<Color> indicatorColor;
  std::optional<double> elevation;
  std::optional<double> minWidth;
  std::optional<double> minExtendedWidth;
  // Where the destinations sit in the free height: -1 top, 0 centre, 1 bottom.
  std::optional<double> groupAlignment;
  std::optional<NavigationRailLabelType> labelType;
  std::optional<IconThemeData> selectedIconTheme;
  std::optional<IconThemeData> unselectedIconTheme;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultMinWidth = 80.0;
  static constexpr double kDefaultExtendedWidth = 256.0;
};

}  // namespace quillon
