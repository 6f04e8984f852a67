#pragma once

#include "base/json/json_fwd.h"

namespace tovik::app {
class PluginManager;
}

namespace tovik::editor {

// The studio's agent as the "studio.state" hook reports it: the first agent ("router", a back-end
// id or null), the ids it routes, the active one, each back end's model status and message count,
// and the agent plug-ins still registered.
base::Json agentStateReport(const app::PluginManager& plugins);

}  // namespace tovik::editor
