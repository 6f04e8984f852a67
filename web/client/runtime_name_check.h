#pragma once

// Finds the runtime names a page script calls that nothing in the script defines: a call of
// `R$name.` / `R$name(` or `_name(` with no matching declaration, assignment or parameter.
// A page script runs in its own function scope, so a missing runtime piece is a reference
// error in the browser; this check catches it when the script is assembled.

#include <set>
#include <string>

namespace tovik::web {

std::set<std::string> undefinedRuntimeNames(const std::string& script);

}  // namespace tovik::web
