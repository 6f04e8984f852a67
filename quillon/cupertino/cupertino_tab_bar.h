#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/material/navigation_destination.h"
#include "quillon/material/preferred_size.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/views/media_query.h"
#include "quillon/views/stateless_view.h"

namespace quillon {

// The iOS-style row of tabs at the bottom of a page, under a hairline top border. It shows
// `currentIndex` as active and reports taps; it keeps no selection of its own.
class CupertinoTabBar : public StatelessView, public PreferredSizeView {
 public:
  explicit CupertinoTabBar(NavigationDestinations items, KeyRef key = nullptr)
      : StatelessView(std::move(key)), items(std::move(items)) {}
  NavigationDestinations items;
  int currentIndex = 0;
  NavigationSelect onTap;
  std::optional<Color> activeColor;
  // Absent: the system's inactive grey for the brightness.
  std::optional<Color> inactiveColor;
  std::optional<Color> backgroundColor;
  double iconSize = 30.0;
  // Width 0 is a hairline: one device pixel.
  std::optional<BorderSide> topBorder;
  Size preferredSize() const override { return {kInfinity, kBarHeight}; }
  ViewRef build(BuildContext& context) const override;

  static constexpr double kBarHeight = 50.0;
  static BorderSide hairlineTopBorder(Brightness brightness);
};

}  // namespace quillon
