#pragma once

#include <vector>

#include "language/elements/tovik_element.h"
#include "render/builders/precache/precache_request.h"

namespace tovik::render {

// One request per distinct resource the document names with literal values, in walk order.
std::vector<PrecacheRequest> collectPrecacheRequests(const language::TovikElement& root);

}  // namespace tovik::render
