#pragma once

#include "language/elements/tovik_root_element.h"
#include "web/compile/web_compiler.h"
#include "web/web_node.h"

namespace tovik::web::passes {

// Compiles the root's children into the page's node: the one node itself, else a "div" around
// them all; then the page picks the box that scrolls as the document.
WebNodePtr compilePageTree(WebCompiler& compiler, language::TovikRootElement& root);

}  // namespace tovik::web::passes
