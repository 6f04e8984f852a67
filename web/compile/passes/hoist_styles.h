#pragma once

#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// Styles that follow browser-side variables become custom properties the script sets, on the
// page and on the row templates of the lists the browser renders.
void hoistStylesToVariables(WebCompileState& state, WebNode& root);

}  // namespace tovik::web::passes
