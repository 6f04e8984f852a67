#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/views/view.h"

namespace quillon {

// One place a navigation bar or rail leads to: its icon (also shown when selected unless a
// selected icon is given) and its label.
struct NavigationDestination {
  ViewRef icon;
  ViewRef selectedIcon;
  std::string label;
};

using NavigationDestinations = std::vector<NavigationDestination>;
// Called with the position of the tapped destination.
using NavigationSelect = std::function<void(int index)>;

}  // namespace quillon
