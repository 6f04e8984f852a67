/*
 * Declares four builders that paint or clip around one child, each tied by the macro to its
 * element name.
 */
#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikColoredBoxBuilder, "ColoredBox");
TOVIK_ONE_CHILD_BUILDER(TovikDecoratedBoxBuilder, "DecoratedBox");
TOVIK_ONE_CHILD_BUILDER(TovikClipRRectBuilder, "ClipRRect");
TOVIK_ONE_CHILD_BUILDER(TovikPlaceholderBuilder, "Placeholder");

}  // namespace tovik::render
