#pragma once

#include <vector>

#include "render/builders/widgets/boxes/tovik_one_child_builder.h"

namespace tovik::render {

// Graphic effects: a blurred (and saturated) backdrop, a blurred child, a gradient mask and a
// colour filter.
TOVIK_ONE_CHILD_BUILDER(TovikBackdropFilterBuilder, "BackdropFilter");
TOVIK_ONE_CHILD_BUILDER(TovikImageFilteredBuilder, "ImageFiltered");
TOVIK_ONE_CHILD_BUILDER(TovikShaderMaskBuilder, "ShaderMask");
TOVIK_ONE_CHILD_BUILDER(TovikColorFilteredBuilder, "ColorFiltered");

// The 4 × 5 colour matrix of the saturate operation (luminance weights 0.213, 0.715, 0.072).
std::vector<double> saturationMatrix(double s);

}  // namespace tovik::render
