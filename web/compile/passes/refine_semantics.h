#pragma once

#include "web/compile/web_compile_state.h"
#include "web/compile/web_compiler.h"

namespace tovik::web::passes {

// Landmarks, headings, localised links and eager first images on the finished tree; the first
// heading describes the page when nothing else does.
void refineSemantics(const WebCompiler& compiler, WebCompileState& state, WebNode& root);

}  // namespace tovik::web::passes
