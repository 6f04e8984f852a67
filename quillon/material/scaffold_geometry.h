#pragma once

#include <optional>

#include "quillon/foundation/change_notifier.h"
#include "quillon/foundation/geometry.h"

namespace quillon {

// Where a page laid out its bottom bar and floating button, in the page's own coordinates, so
// a bottom app bar can cut its notch around a docked button.
class ScaffoldGeometry : public ChangeNotifier {
 public:
  std::optional<Rect> floatingActionButtonArea;
  std::optional<Rect> bottomBarArea;
  bool docked = false;
  void update(std::optional<Rect> fab, std::optional<Rect> bottomBar, bool isDocked) {
    if (fab == floatingActionButtonArea && bottomBar == bottomBarArea && isDocked == docked) return;
    floatingActionButtonArea = fab;
    bottomBarArea = bottomBar;
    docked = isDocked;
    notifyListeners();
  }
};

}  // namespace quillon
