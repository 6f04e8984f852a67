/*
 * Declares the builders for fixed, square, expanding, shrinking and constrained boxes; the dotted
 * names are elements of their own, with their own tables.
 */
#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikSizedBoxBuilder, "SizedBox");
TOVIK_ONE_CHILD_BUILDER(TovikSizedBoxSquareBuilder, "SizedBox.square");
TOVIK_ONE_CHILD_BUILDER(TovikSizedBoxExpandBuilder, "SizedBox.expand");
TOVIK_ONE_CHILD_BUILDER(TovikSizedBoxShrinkBuilder, "SizedBox.shrink");
TOVIK_ONE_CHILD_BUILDER(TovikConstrainedBoxBuilder, "ConstrainedBox");

}  // namespace tovik::render
