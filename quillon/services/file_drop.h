#pragma once

#include <functional>
#include <string>
#include <vector>

#include "quillon/foundation/geometry.h"

namespace quillon {

// Files dropped onto the window from the desktop. The window host reports each drop with the
// pointer's logical position; every listener hears it and decides whether it landed on it.
class FileDrop {
 public:
  using Listener = std::function<void(Offset logicalPosition, const std::vector<std::string>& paths)>;
  static int addListener(Listener listener);
  static void removeListener(int id);
  static void dispatch(Offset logicalPosition, const std::vector<std::string>& paths);
};

}  // namespace quillon
