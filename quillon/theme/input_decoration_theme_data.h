#pragma once

#include <optional>

#include "quillon/foundation/color.h"

namespace quillon {

// What text field decorations take when they set nothing themselves.
struct InputDecorationThemeData {
  std::optional<Color> fillColor;
  bool filled = false;
  bool operator==(const InputDecorationThemeData&) const = default;
};

}  // namespace quillon
