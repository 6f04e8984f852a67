#pragma once

#include "quillon/animation/curves.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/element.h"

namespace quillon {

// Scrolls every scrollable around `context`, innermost first, so that the context's render box
// starts at the leading edge of each viewport (as far as the scroll extents allow), animated.
// A context without a laid-out box, or outside any scrollable, does nothing.
void ensureVisible(BuildContext& context, FrameDuration duration, const Curve& curve);

// How `alignment` applies: always, or only when the box is cut at the start (end) of a viewport.
enum class ScrollPositionAlignmentPolicy { explicitAlignment, keepVisibleAtStart, keepVisibleAtEnd };

// As above, with the box placed at `alignment` of each viewport: 0 its leading edge, 1 its
// trailing edge (the box's trailing edge at the viewport's).
void ensureVisible(BuildContext& context, FrameDuration duration, const Curve& curve, double alignment,
                   ScrollPositionAlignmentPolicy policy);

}  // namespace quillon
