#pragma once

#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `InView`: whether and how much of the element is inside its viewport.
TOVIK_DATA_ELEMENT_BUILDER(TovikInViewBuilder, "InView");
// `ScrollData`: how far the enclosing scroll view has scrolled.
TOVIK_DATA_ELEMENT_BUILDER(TovikScrollDataBuilder, "ScrollData");
// `ViewportData`: the window's size, orientation, form factor, insets and text scale.
TOVIK_DATA_ELEMENT_BUILDER(TovikViewportDataBuilder, "ViewportData");

}  // namespace tovik::render
