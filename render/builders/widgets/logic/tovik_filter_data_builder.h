#pragma once

#include "render/builders/widgets/logic/tovik_data_element_builder.h"

namespace tovik::render {

// `FilterData`: keeps the items of a list for which `where` answers true and publishes them and
// their number.
TOVIK_DATA_ELEMENT_BUILDER(TovikFilterDataBuilder, "FilterData");

}  // namespace tovik::render
