#include "agents/router/agent_backend_store.h"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <filesystem>

#include "agents/router/agent_backend_router.h"
#include "base/files/file_system.h"
#include "base/text/whitespace.h"

namespace tovik::agents {

std::string defaultAgentBackendPath() {
  const char* home = std::getenv("HOME");
  if (!home || !*home) home = std::getenv("USERPROFILE");
  const std::string folder = home && *home ? home : ".";
  return folder + "/.tovik/agent_backend";
}

std::string defaultModelReviewPath() {
  const std::string backend = defaultAgentBackendPath();
  return backend.substr(0, backend.rfind('/') + 1) + "model_review";
}

bool readModelReviewOn(const std::string& path) { return readSavedAgentBackend(path) == "on"; }

void writeModelReviewOn(const std::string& path, bool on) { writeSavedAgentBackend(path, on ? "on" : "off"); }

std::optional<std::string> readSavedAgentBackend(const std::string& path) {
  try {
    if (!base::pathExists(path)) return std::nullopt;
    const std::string id(base::trim(base::readFile(path, 4096)));
    if (id.empty()) return std::nullopt;
    return id;
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

void writeSavedAgentBackend(const std::string& path, const std::string& id) {
  try {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    if (!folder.empty()) std::filesystem::create_directories(folder);
    base::writeFileAtomically(path, std::string(base::trim(id)));
  } catch (const std::exception&) {
  }
}

bool restoreSavedBackend(AgentInterface& agent, const std::string& path) {
  auto* router = dynamic_cast<AgentBackendRouter*>(&agent);
  if (!router) return false;
  const std::optional<std::string> saved = readSavedAgentBackend(path);
  if (!saved || *saved == router->activeBackendId()) return false;
  const std::vector<std::string> ids = router->backendIds();
  if (std::find(ids.begin(), ids.end(), *saved) == ids.end()) return false;
  router->setBackend(*saved);
  return true;
}

}  // namespace tovik::agents
