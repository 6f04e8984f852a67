#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/navigation_destination.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

enum class NavigationDestinationLabelBehavior { alwaysShow, alwaysHide, onlyShowSelected };

// The material-style navigation bar: destinations in a row, the selected one's icon on a
// pill-shaped indicator. It shows `selectedIndex` and reports taps; it keeps no selection.
class NavigationBar : public StatelessView {
 public:
  NavigationBar(NavigationDestinations destinations, KeyRef key = nullptr)
      : StatelessView(std::move(key)), destinations(std::move(destinations)) {}
  NavigationDestinations destinations;
  int selectedIndex = 0;
  NavigationSelect onDestinationSelected;
  std::optional<Color> backgroundColor;
  std::optional<Color> indicatorColor;
  std::optional<Color> shadowColor;
  std::optional<Color> surfaceTintColor;
  std::optional<double> elevation;
  std::optional<double> height;
  // How long the indicator takes to appear under a newly selected destination.
  std::optional<FrameDuration> animationDuration;
  std::optional<NavigationDestinationLabelBehavior> labelBehavior;
  ViewRef build(BuildContext& context) const override;

  static constexpr double kDefaultHeight = 80.0;
};

}  // namespace quillon
