#pragma once

#include "language/elements/tovik_root_element.h"
#include "web/ambient.h"
#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// Builds the page's origin model: which variables change in the browser, with the instantiated
// trees, the theme's brightness and the variables form controls write.
void analyzeOrigins(WebCompileState& state, const language::TovikRootElement& root, const WebNode& pageRoot,
                    const TovikWebAmbient& ambient);

}  // namespace tovik::web::passes
