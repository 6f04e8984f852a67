// The back-end pickers' one way to switch the agent.

#include "agents/router/agent_backend_router.h"
#include "agents/router/agent_backend_store.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/services/project_consent_gate.h"

namespace tovik::editor {

// Returns false and changes nothing when the agent is not a router, when id is already active, or
// when the router does not list id.
bool TovikEditorPlugin::selectAgentBackend(const std::string& id) {
  auto* router = dynamic_cast<agents::AgentBackendRouter*>(services_->agent.get());
  if (!router || id == router->activeBackendId()) return false;
  const std::vector<std::string> ids = router->backendIds();
  if (std::find(ids.begin(), ids.end(), id) == ids.end()) return false;
  router->logUiAction("ui", "Backend picker: " + router->activeBackendId() + " → " + id);
  // The choice is saved and the consent gate abandoned before the router switches.
  agents::writeSavedAgentBackend(agents::defaultAgentBackendPath(), id);
  consentGate().abandon();
  router->setBackend(id);
  // The refusals above leave this count alone.
  ++agentBackendRevision_;
  return true;
}

}  // namespace tovik::editor
