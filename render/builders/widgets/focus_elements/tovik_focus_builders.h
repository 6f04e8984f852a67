#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

// Keyboard focus: a focus node that reports its state, scopes, traversal groups and orders, and
// a focusable detector that reports focus and hover and runs `onPressed` on activation.
TOVIK_ONE_CHILD_BUILDER(TovikFocusBuilder, "Focus");
TOVIK_ONE_CHILD_BUILDER(TovikFocusScopeBuilder, "FocusScope");
TOVIK_ONE_CHILD_BUILDER(TovikFocusTraversalGroupBuilder, "FocusTraversalGroup");
TOVIK_ONE_CHILD_BUILDER(TovikFocusTraversalOrderBuilder, "FocusTraversalOrder");
TOVIK_ONE_CHILD_BUILDER(TovikFocusableActionDetectorBuilder, "FocusableActionDetector");

}  // namespace tovik::render
