#include "app/root/install_agent_router.h"

#include "app/plugins/plugin_manager.h"

namespace tovik::app {

std::shared_ptr<PluginManagerInterface> installAgentRouter(PluginManager&) {
  // No plug-in of this build is an agent back end.
  return nullptr;
}

}  // namespace tovik::app
