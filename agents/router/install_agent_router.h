#pragma once

#include <memory>

namespace tovik::app {
class PluginManager;
}

namespace tovik::agents {

class AgentBackendRouter;

// Run once at start-up, before the plug-ins are initialised: takes the hidden back ends out of
// the registry and, when at least two routable back ends are registered, puts one router in
// their place (appended last, the first of them active). Fewer than two: none, and they stay.
std::shared_ptr<AgentBackendRouter> installAgentRouter(app::PluginManager& manager);

}  // namespace tovik::agents
