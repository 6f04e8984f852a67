#pragma once

#include <optional>

#include "quillon/foundation/color.h"

namespace quillon {

// What cards take when they set nothing themselves.
struct CardThemeData {
  std::optional<Color> color;
  bool operator==(const CardThemeData&) const = default;
};

}  // namespace quillon
