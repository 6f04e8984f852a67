/*
 * Gives the backend registry a factory that builds a website back end from a web build context; a
 * repeated call changes nothing.
 */
#include "editor/preview/backends/built_in_preview_backends.h"

#include "editor/core/preview/backend_build_context.h"
#include "editor/core/preview/backend_registry.h"
#include "editor/preview/backends/web_backend.h"
#include "editor/preview/web/web_preview_server_base.h"

namespace tovik::editor {

void registerBuiltInPreviewBackends() {
  BackendRegistry& registry = BackendRegistry::instance();
  if (registry.isRegistered("website")) return;
  registry.registerBackend("website", [](const BackendBuildContext& context) -> std::unique_ptr<LivePreviewBackend> {
    const auto* web = dynamic_cast<const WebBackendBuildContext*>(&context);
    // The pointer cast gives null for another kind of context, so callers must expect a null back
    // end.
    if (!web || !web->server) return nullptr;
    return std::make_unique<WebBackend>(web->server, web->readSource, web->capture);
  });
}

}  // namespace tovik::editor
