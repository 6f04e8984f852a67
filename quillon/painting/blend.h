#pragma once

#include "quillon/foundation/color.h"
#include "quillon/painting/blend_mode.h"

namespace quillon {

// Composes an unpremultiplied source colour onto a destination with any of the 29 modes.
// The canvas uses Cairo's operators where it has them; this is the reference for the rest.
Color blendColors(Color src, Color dst, BlendMode mode);

}  // namespace quillon
