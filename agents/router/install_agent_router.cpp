#include "agents/router/install_agent_router.h"

#include <algorithm>
#include <iterator>

#include "agents/router/agent_backend_router.h"
#include "app/plugins/plugin_manager.h"

namespace tovik::agents {
namespace {

// The coding agent and the HTTP agent; the local model-server back end is never routed.
bool routable(const AgentInterface& backend) {
  const std::string id = backend.backendId();
  return !backend.isHidden() && (id == "claude" || id == "deepseek");
}

// A later back end with an id already taken replaces the earlier one at its place.
void put(AgentBackendRouter::Backends& backends, std::shared_ptr<AgentInterface> backend) {
  const std::string id = backend->backendId();
  auto found =
      std::find_if(backends.begin(), backends.end(), [&id](const auto& entry) { return entry.first == id; });
  if (found != backends.end()) {
    found->second = std::move(backend);
  } else {
    backends.emplace_back(id, std::move(backend));
  }
}

}  // namespace

std::shared_ptr<AgentBackendRouter> installAgentRouter(app::PluginManager& manager) {
  std::vector<std::shared_ptr<AgentInterface>> candidates;
  for (std::shared_ptr<AgentInterface>& agent : manager.getAllType<AgentInterface>()) {
    if (!std::dynamic_pointer_cast<AgentBackendRouter>(agent)) candidates.push_back(std::move(agent));
  }
  for (const std::shared_ptr<AgentInterface>& agent : candidates) {
    if (agent->isHidden()) manager.registry().unregister(*agent);
  }
  std::vector<std::shared_ptr<AgentInterface>> routed;
  std::copy_if(candidates.begin(), candidates.end(), std::back_inserter(routed),
               [](const std::shared_ptr<AgentInterface>& agent) { return routable(*agent); });
  if (routed.size() < 2) return nullptr;
  AgentBackendRouter::Backends backends;
  for (const std::shared_ptr<AgentInterface>& agent : routed) {
    put(backends, agent);
    manager.registry().unregister(*agent);
  }
  const std::string first = backends.front().first;
  auto router = std::make_shared<AgentBackendRouter>(std::move(backends), first);
  manager.registerPlugin(router);
  return router;
}

}  // namespace tovik::agents
