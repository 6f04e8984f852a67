/*
 * Passes an agent's model status events on as change notifications; calling follow again is how an
 * agent registered late gets picked up.
 */
#include "product_ui/data/agent_status_changes.h"

#include "agents/interface/agent_interface.h"
#include "app/plugins/plugin_manager.h"

namespace tovik::product_ui {

void AgentStatusChanges::follow() {
  if (agent_) return;
  agent_ = app::PluginManager::instance().getFirst<agents::AgentInterface>();
  if (!agent_) return;
  changes_ = agent_->modelStatusStream().listen([this](const agents::AgentModelStatus&) { notifyListeners(); });
}

}  // namespace tovik::product_ui
