#pragma once

#include "web/web_node.h"

namespace tovik::web::passes {

// Solid borders become outlines drawn inside the box, bindings included.
void normalizeBorders(WebNode& node);

}  // namespace tovik::web::passes
