#pragma once

#include <optional>
#include <string>

#include "render/pipeline/params/tovik_params.h"
#include "render/values/lengths/tovik_length.h"

namespace tovik::render {

// A spacing resolved along the vertical axis whatever the layout's direction; one that does not
// resolve is read again as a plain number (0 when absent, reported as "double" when it is none).
double tovikSpacing(const TovikParams& params, const std::string& key,
                    const std::optional<TovikLength>& length, const TovikLengthScope& scope);

}  // namespace tovik::render
