#pragma once

// Builds a request's tree from the parser's events. The library's own builder looks each key up
// in the object it fills, which an ordered object does by a walk over its keys: an object of n
// keys took n² steps. Here each object keeps an index of its keys beside it. Containers nested
// deeper than the bound are left out, and `tooDeep` says so.

#include <string>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

// The parsed value, discarded when the text is no JSON.
Json parseRequestTree(const std::string& text, int maxNesting, bool& tooDeep);

}  // namespace tovik_git
