#pragma once

#include <optional>

#include "base/json/json_fwd.h"

namespace tovik::editor {

struct WebRgb {
  double red = 0, green = 0, blue = 0;
};

// "#rrggbb" only; anything else is not a colour.
[[nodiscard]] std::optional<WebRgb> webRgb(const base::Json& value);
[[nodiscard]] double webLuminance(const WebRgb& colour);
[[nodiscard]] double webContrastRatio(const WebRgb& a, const WebRgb& b);

// Marks every text node of a screen-facts map whose text fails the 4.5 : 1 contrast level with
// "cr", its ratio to one decimal, so the screen checks need not compute colours. Changes `facts`
// in place and returns it. Throws base::Json's type error for a text colour or background that is
// present but not text.
base::Json& withContrast(base::Json& facts);

}  // namespace tovik::editor
