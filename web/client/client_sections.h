#pragma once

// Lays a page script out in its fixed section order: the runtime pieces the page uses, the
// state and its registry, the publishing table, the page's own lines, and around all of it one
// function scope with the page data and the cut-down runtime table in front.

#include <set>
#include <string>

#include "web/client/client_effects.h"
#include "web/client/client_state.h"

namespace tovik::web {

std::string assembleClientScript(const ClientScriptInput& input, const ClientScriptParts& parts,
                                 const ClientState& state, const std::set<std::string>& validatorNames);

}  // namespace tovik::web
