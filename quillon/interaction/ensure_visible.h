#pragma once

#include "quillon/animation/curves.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/element.h"

namespace quillon {

// Scrolls every scrollable around `context`, innermost first, so that the context's render box
// starts at the leading edge of each viewport (as far as the scroll extents allow), animated.
// A context without a laid-out box, or outside any scrollable, does nothing.
void ensureVisible(BuildContext& context, FrameDuration duration, const Curve& curve);

}  // namespace quillon
