#pragma once

#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// Gives every binding its placement (markup, style sheet or script) and an element id to every
// node the style sheet or the script addresses; ids count from zero.
void placeNodes(WebCompileState& state, WebNode& root);

}  // namespace tovik::web::passes
