#pragma once

#include <string>

#include "web/compile/web_compile_state.h"
#include "web/compile/web_compiler.h"

namespace tovik::web::passes {

// Appends the rules the markup leaves to the style sheet: size-class switchers, container and
// media rules of addressed nodes, the custom properties the script animates, and keyframes.
void emitRuleCss(const WebCompiler& compiler, const WebCompileState& state, std::string& css);

}  // namespace tovik::web::passes
