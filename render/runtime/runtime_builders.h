#pragma once

namespace tovik::render {

class TovikRegister;

// Adds the runtime's builders (`Repeat`, `Actions`) and the `action` expression function.
void addRuntimeBuilders(TovikRegister& tovikRegister);

}  // namespace tovik::render

// The pipeline reaches these through this header.
#include "render/runtime/repeat/tovik_repeat.h"
#include "render/runtime/wrappers/params_wrapper_builder.h"
