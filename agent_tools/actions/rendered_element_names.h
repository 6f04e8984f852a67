#pragma once

#include "analysis/actions/autofix_engine.h"

namespace tovik::agent_tools {

// The names the renderer builds: its fixed and host-dependent built-ins and whatever the studio's
// register holds. The fixes never rename or comment out one of them.
[[nodiscard]] analysis::AutofixEngine::RenderedName renderedElementName();

}  // namespace tovik::agent_tools
