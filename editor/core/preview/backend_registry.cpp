/*
 * Keeps one process-wide table from identifier to factory and runs the factory anew for each back
 * end asked for. A factory has to be registered before create is called for its identifier.
 */
#include "editor/core/preview/backend_registry.h"

#include "editor/core/preview/backend_build_context.h"
#include "editor/core/preview/live_preview_backend.h"

namespace tovik::editor {

BackendRegistry& BackendRegistry::instance() {
  static BackendRegistry registry;
  return registry;
}

void BackendRegistry::registerBackend(const std::string& id, BackendFactory factory) {
  factories_[id] = std::move(factory);
}

std::unique_ptr<LivePreviewBackend> BackendRegistry::create(const std::string& id,
                                                            const BackendBuildContext& context) const {
  auto found = factories_.find(id);
  // isRegistered counts an entry whose function is empty, but calling it would throw, so create
  // answers null.
  if (found == factories_.end() || !found->second) return nullptr;
  return found->second(context);
}

}  // namespace tovik::editor
