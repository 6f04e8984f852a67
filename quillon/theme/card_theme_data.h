#pragma once

#include <optional>

#include "quillon/foundation/color.h"
#include "quillon/rendering/render_stack.h"

namespace quillon {

// What cards take when they set nothing themselves.
struct CardThemeData {
  std::optional<Color> color;
  std::optional<Clip> clipBehavior;
  bool operator==(const CardThemeData&) const = default;
};

}  // namespace quillon
