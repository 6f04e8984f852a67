#pragma once

#include "web/compile/build_time_resolvers.h"
#include "web/compile/web_compile_state.h"

namespace tovik::web::passes {

// Runs the build-time resolvers, then settles the conditions that never change and forgets the
// records of the branches settling dropped.
void resolveAndSettle(WebCompileState& state, WebNode& pageRoot, SymbolicItemCompiler compileItem);

}  // namespace tovik::web::passes
