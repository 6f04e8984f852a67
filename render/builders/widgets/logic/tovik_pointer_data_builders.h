#pragma once

#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `PointerData`: the pointer's offset from the element's centre.
TOVIK_DATA_ELEMENT_BUILDER(TovikPointerDataBuilder, "PointerData");
// `Hovered`: whether the pointer is over the element.
TOVIK_DATA_ELEMENT_BUILDER(TovikHoveredBuilder, "Hovered");

}  // namespace tovik::render
