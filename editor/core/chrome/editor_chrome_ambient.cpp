/*
 * Registers the scope through which the studio's interface documents find their data loader, and
 * keeps it tied to the host's current ambient scope.
 */
#include "editor/core/chrome/editor_chrome_ambient.h"

#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::editor {

// Takes the ambient scope as it is now, which may be null; ensureEditorChromeAmbient puts in a
// later one. Registering again replaces the earlier entry.
void registerEditorChromeAssets(std::shared_ptr<render::TovikDataLoaderInterface> loader) {
  auto scope = std::make_shared<render::TovikRuntimeScope>();
  scope->key = render::kTovikEditorChromeScopeKey;
  scope->dataLoader = std::move(loader);
  scope->ambientScope = render::tovikRenderHost().ambient.runtimeScope;
  render::TovikRegister::scopes()[render::kTovikEditorChromeScopeKey] = std::move(scope);
}

void ensureEditorChromeAmbient() {
  auto& scopes = render::TovikRegister::scopes();
  auto registered = scopes.find(render::kTovikEditorChromeScopeKey);
  if (registered == scopes.end() || !registered->second) return;
  const std::shared_ptr<render::TovikAmbientScope>& current = render::tovikRenderHost().ambient.runtimeScope;
  // Without a current ambient scope the registered one is kept, and an identical one needs no
  // work, so repeated calls are cheap.
  if (!current || registered->second->ambientScope == current) return;
  // A new object is built instead of editing the registered one, so holders of the old pointer see
  // no change. The data loader is carried over.
  auto scope = std::make_shared<render::TovikRuntimeScope>();
  scope->key = render::kTovikEditorChromeScopeKey;
  scope->dataLoader = registered->second->dataLoader;
  scope->ambientScope = current;
  registered->second = std::move(scope);
}

}  // namespace tovik::editor
