#pragma once

#include "quillon/foundation/color.h"
#include "quillon/foundation/geometry.h"
#include "quillon/scheduler/scheduler.h"
#include "quillon/views/view.h"

namespace quillon {

// A destination's icon over the pill-shaped indicator that marks the selected one; the pill
// fades in over `duration` when the destination becomes selected.
ViewRef navigationIndicatorIcon(ViewRef icon, bool selected, Color indicator, FrameDuration duration,
                                Size pill = {64, 32});

}  // namespace quillon
