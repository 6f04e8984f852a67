#pragma once

#include <optional>

#include "quillon/theme/button_style.h"

namespace quillon {

// What a theme says about elevated buttons: a style laid under each button's own style.
struct ElevatedButtonThemeData {
  std::optional<ButtonStyle> style;
  bool operator==(const ElevatedButtonThemeData&) const = default;
};

}  // namespace quillon
