#pragma once

#include <optional>

#include "quillon/foundation/alignment.h"
#include "quillon/foundation/color.h"
#include "quillon/foundation/edge_insets.h"
#include "quillon/painting/box_decoration.h"
#include "quillon/rendering/box_constraints.h"

namespace quillon {

// Linear blends of the values implicit animations move between. A value that cannot be blended
// (a shape, a gradient kind) switches half way.
double lerpDouble(double a, double b, double t);
Offset lerpOffset(Offset a, Offset b, double t);
Size lerpSize(Size a, Size b, double t);
Alignment lerpAlignment(Alignment a, Alignment b, double t);
EdgeInsets lerpEdgeInsets(const EdgeInsets& a, const EdgeInsets& b, double t);
BorderRadius lerpBorderRadius(const BorderRadius& a, const BorderRadius& b, double t);
BoxDecoration lerpDecoration(const BoxDecoration& a, const BoxDecoration& b, double t);

}  // namespace quillon
