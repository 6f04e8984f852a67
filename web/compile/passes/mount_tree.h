#pragma once

#include "language/elements/tovik_element.h"
#include "web/ambient.h"

namespace tovik::web::passes {

// Mounts the element and, depth first, every element below it that is not a macro definition,
// before anything of the tree is read; a `Theme` with a `mode` gets a copy of the page theme
// in that mode.
void mountTree(language::TovikElement& element, const TovikWebAmbient& ambient);

}  // namespace tovik::web::passes
