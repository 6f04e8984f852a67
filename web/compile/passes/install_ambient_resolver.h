#pragma once

#include "web/ambient.h"

namespace tovik::web::passes {

// Makes the page's theme and strings, and build-time stand-ins for the member-call services,
// the document language's answer for names no element defines. It stays installed after the
// compile, as the document language expects of its last resort.
void installAmbientResolver(const TovikWebAmbient& ambient);

}  // namespace tovik::web::passes
