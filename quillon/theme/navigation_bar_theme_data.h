#pragma once

#include <optional>

#include "quillon/foundation/color.h"

namespace quillon {

// Colours that navigation bars take when they set none themselves.
struct NavigationBarThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> indicatorColor;
  bool operator==(const NavigationBarThemeData&) const = default;
};

}  // namespace quillon
