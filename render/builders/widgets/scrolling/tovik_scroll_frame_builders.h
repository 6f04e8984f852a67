#pragma once

// What goes around a scrolling child: a scrollbar, pull to refresh, and a pan-and-zoom viewer.

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikScrollbarBuilder, "Scrollbar");
TOVIK_ONE_CHILD_BUILDER(TovikRefreshIndicatorBuilder, "RefreshIndicator");
TOVIK_ONE_CHILD_BUILDER(TovikInteractiveViewerBuilder, "InteractiveViewer");

}  // namespace tovik::render
