#pragma once

// Groups of slivers: one after another along the scroll axis, or side by side across it.

#include "render/builders/widgets/slivers/tovik_sliver_list_builders.h"

namespace tovik::render {

TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverMainAxisGroupBuilder, "SliverMainAxisGroup");
TOVIK_SLIVER_CHILDREN_BUILDER(TovikSliverCrossAxisGroupBuilder, "SliverCrossAxisGroup");

}  // namespace tovik::render
