#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/navigation_destination.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class BottomNavigationBarType { fixed, shifting };

// The material-style row of destinations at the bottom of a page. It shows `currentIndex` as
// selected and reports taps; it keeps no selection of its own.
class BottomNavigationBar : public StatelessView {
 public:
  BottomNavigationBar(NavigationDestinations items, KeyRef key = nullptr)
      : StatelessView(std::move(key)), items(std::move(items)) {}
  NavigationDestinations items;
  int currentIndex = 0;
  NavigationSelect onTap;
  // Absent: fixed for up to three items, shifting for more.
  std::optional<BottomNavigationBarType> type;
  std::optional<Color> backgroundColor;
  std::optional<Color> selectedItemColor;
  std::optional<Color> unselectedItemColor;
  double iconSize = 24.0;
  std::optional<double> elevation;
  double selectedFontSize = 14.0;
  double unselectedFontSize = 12.0;
  std::optional<bool> showSelectedLabels;
  // Absent: shown in a fixed bar, hidden in a shifting one.
  std::optional<bool> showUnselectedLabels;
  ViewRef build(BuildContext& context) const override;
  BottomNavigationBarType effectiveType() const;

  static constexpr double kBarHeight = 56.0;
};

}  // namespace quillon
