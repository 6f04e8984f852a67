/*
 * Names the three elements that hide or fade one child; their members are defined by hand.
 */
#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikOffstageBuilder, "Offstage");
TOVIK_ONE_CHILD_BUILDER(TovikOpacityBuilder, "Opacity");
TOVIK_ONE_CHILD_BUILDER(TovikVisibilityBuilder, "Visibility");

}  // namespace tovik::render
