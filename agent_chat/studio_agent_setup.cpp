/*
 * Builds the offer behind the agent set-up: what is known about the coding agent now, and
 * callbacks for the HTTP agent to run later. The callbacks hold a plain pointer to the plugin,
 * which must outlive the offer.
 */
#include "agent_chat/studio_agent_setup.h"

#include <memory>

#include "agent_chat/sections/credits_notices.h"
#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/router/agent_backend_router.h"
#include "editor/host/tovik_editor_plugin.h"

namespace tovik::agent_chat {
namespace {

// Null when the agent is missing, is no router or has no back end under this id.
std::shared_ptr<agents::AgentInterface> routedBackend(editor::TovikEditorPlugin& plugin, const std::string& id) {
  auto* router = dynamic_cast<agents::AgentBackendRouter*>(plugin.agent().get());
  if (!router) return nullptr;
  for (const auto& [backendId, backend] : router->backends())
    if (backendId == id) return backend;
  return nullptr;
}

}  // namespace

AgentSetupOffer studioAgentSetupOffer(editor::TovikEditorPlugin& plugin) {
  editor::TovikEditorPlugin* host = &plugin;
  AgentSetupOffer offer;
  const std::shared_ptr<agents::AgentInterface> coding = routedBackend(plugin, "claude");
  // Read once, so the offer keeps this answer even if the status changes later.
  offer.codingAgentReady = coding && coding->modelStatus() == agents::AgentModelStatus::ready;
  offer.guideAddress = agentSetupAddress("claude", std::nullopt);
  offer.storeHttpKey = [host](const std::string& key) {
    // Looked up when the key is given, not when the offer is made; without a matching back end the
    // key is dropped.
    if (auto http = std::dynamic_pointer_cast<agents::DeepSeekAgentPlugin>(routedBackend(*host, "deepseek")))
      http->useOwnKey(key);
  };
  offer.useHttpAgent = [host] { (void)host->selectAgentBackend("deepseek"); };
  return offer;
}

}  // namespace tovik::agent_chat
