#pragma once

#include "quillon/foundation/geometry.h"

namespace quillon {

enum class BoxFit { fill, contain, cover, fitWidth, fitHeight, none, scaleDown };

struct FittedSizes {
  Size source;       // the part of the input that is shown
  Size destination;  // the size it is drawn at
  bool operator==(const FittedSizes&) const = default;
};

FittedSizes applyBoxFit(BoxFit fit, Size input, Size output);

}  // namespace quillon
