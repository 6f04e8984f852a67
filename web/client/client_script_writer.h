#pragma once

// Writes a page's one client script: the client state, the effects that push it into the DOM
// and into CSS custom properties, the event wiring, and only the runtime pieces the page uses.
// A page with nothing dynamic gets the empty text.

#include <string>

#include "web/client/client_script_input.h"

namespace tovik::web {

std::string writeClientScript(const ClientScriptInput& input);

// Drops every line whose first non-blank characters are "//".
std::string leanScript(const std::string& text);

}  // namespace tovik::web
