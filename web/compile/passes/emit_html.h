#pragma once

#include <string>

#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// The node's markup with its style classes, inline styles and frozen texts; the hover and
// ruled-style rules it needs go to the style sheet.
std::string emitHtml(WebCompileState& state, WebNode& node, std::string& css);

}  // namespace tovik::web::passes
