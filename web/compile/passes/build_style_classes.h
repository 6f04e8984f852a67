#pragma once

#include <string>

#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// Leaves out style values that could break out of the sheet, then gives every style list worn
// by more than one node, or carrying container or media rules, a class of its own.
void buildStyleClasses(WebCompileState& state, WebNode& root, std::string& css);

}  // namespace tovik::web::passes
