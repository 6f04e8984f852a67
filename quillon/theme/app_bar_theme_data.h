#pragma once

#include <optional>

#include "quillon/foundation/color.h"

namespace quillon {

// Colours that app bars take when they set none themselves.
struct AppBarThemeData {
  std::optional<Color> backgroundColor;
  std::optional<Color> foregroundColor;
  bool operator==(const AppBarThemeData&) const = default;
};

}  // namespace quillon
