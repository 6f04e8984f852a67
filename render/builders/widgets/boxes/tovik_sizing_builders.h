/*
 * Pairs a builder class name with the element name it serves for each sizing or constraining box
 * that takes one child, leaving the shape of the class to the shared macro, so a new element of
 * this sort needs one line here plus its own member definitions.
 */
#pragma once

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

TOVIK_ONE_CHILD_BUILDER(TovikFractionallySizedBoxBuilder, "FractionallySizedBox");
TOVIK_ONE_CHILD_BUILDER(TovikAspectRatioBuilder, "AspectRatio");
TOVIK_ONE_CHILD_BUILDER(TovikFittedBoxBuilder, "FittedBox");
TOVIK_ONE_CHILD_BUILDER(TovikLimitedBoxBuilder, "LimitedBox");
TOVIK_ONE_CHILD_BUILDER(TovikOverflowBoxBuilder, "OverflowBox");
TOVIK_ONE_CHILD_BUILDER(TovikUnconstrainedBoxBuilder, "UnconstrainedBox");
TOVIK_ONE_CHILD_BUILDER(TovikIntrinsicWidthBuilder, "IntrinsicWidth");
TOVIK_ONE_CHILD_BUILDER(TovikIntrinsicHeightBuilder, "IntrinsicHeight");
TOVIK_ONE_CHILD_BUILDER(TovikBaselineBuilder, "Baseline");

}  // namespace tovik::render
