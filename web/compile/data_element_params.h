#pragma once

// Parameter readers shared by the compile methods of data elements and observers.

#include <string>

#include "web/compile/script_fragments.h"

namespace tovik::language {
class TovikElement;
}

namespace tovik::web {

// A page variable, or none when the parameter is absent; any other value stops the compile
// (std::invalid_argument), since the browser would have nowhere to publish to.
VariablePtr dataVariableParam(const language::TovikElement& element, const std::string& name);

// A literal boolean counts as itself and the text "true" as true; anything else gives the default.
bool dataFlagParam(const language::TovikElement& element, const std::string& name, bool fallback);

}  // namespace tovik::web
