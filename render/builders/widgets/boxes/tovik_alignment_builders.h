/*
 * Declares the one-child builders that inset a child or place it within their box.
 */
#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikPaddingBuilder, "Padding");
TOVIK_ONE_CHILD_BUILDER(TovikCenterBuilder, "Center");
TOVIK_ONE_CHILD_BUILDER(TovikAlignBuilder, "Align");

}  // namespace tovik::render
