#pragma once

#include <string_view>

#include "render/pipeline/builders/tovik_element_builder.h"

namespace tovik::render {

// The builder of a host-dependent data element over the host's slots as they are now, or null
// for a name this folder does not build.
TovikElementBuilderPtr makeTovikDataBuilder(std::string_view name);

}  // namespace tovik::render
