#pragma once

#include <variant>

#include "render/values/borders/tovik_box_decoration.h"
#include "render/values/borders/tovik_dashed_decoration.h"

namespace tovik::render {

// What a decoration object gives: a plain box decoration, or one with a dashed border.
using TovikDecoration = std::variant<TovikBoxDecoration, TovikDashedDecoration>;

}  // namespace tovik::render
