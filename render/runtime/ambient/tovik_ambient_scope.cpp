/*
 * Keeps named values in a table and lets documents look them up through a resolver. A change to a
 * default scope's table also renews the process-wide resolver, while a plain scope serves a
 * document root once it is bound to it. Which scope is current is read from the render host.
 */
#include "render/runtime/ambient/tovik_ambient_scope.h"

#include <utility>

#include "language/elements/tovik_element.h"
#include "language/elements/tovik_root_element.h"
#include "render/host/tovik_render_host.h"

namespace tovik::render {

TovikAmbientScope::~TovikAmbientScope() = default;

void TovikAmbientScope::registerApi(const std::string& name, language::TovikValue value) {
  apis_.set(name, std::move(value));
}

void TovikAmbientScope::unregisterApi(const std::string& name) { apis_.erase(name); }

language::TovikValue TovikAmbientScope::resolve(const std::string& name) const {
  const language::TovikValue* value = apis_.find(name);
  return value ? *value : language::TovikValue();
}

TovikDefaultAmbientScope::~TovikDefaultAmbientScope() {
  // Holding entries, this is the scope the resolver reads, which must not outlive it; an empty one
  // leaves the resolver to the scope that set it, such as the enclosing host's.
  if (!empty()) language::ambientResolver = nullptr;
}

void TovikDefaultAmbientScope::registerApi(const std::string& name, language::TovikValue value) {
  TovikAmbientScope::registerApi(name, std::move(value));
  refreshProcessResolver();
}

void TovikDefaultAmbientScope::unregisterApi(const std::string& name) {
  TovikAmbientScope::unregisterApi(name);
  refreshProcessResolver();
}

// Must run after the table has changed, because it decides by empty(): removing the last entry
// drops the resolver, and registering one installs a resolver that reads this scope.
void TovikDefaultAmbientScope::refreshProcessResolver() {
  if (empty()) {
    language::ambientResolver = nullptr;
  } else {
    language::ambientResolver = [this](const std::string& name) { return resolve(name); };
  }
}

TovikAmbientScope& TovikAmbient::scope() {
  TovikRenderHost& host = tovikRenderHost();
  return host.ambient.scopeInPlace ? *host.ambient.scopeInPlace : host.defaultAmbientScope;
}

// Hands back the scope that was in place, so that the caller can restore it later.
TovikAmbientScope* exchangeTovikAmbientScope(TovikAmbientScope* scope) {
  return std::exchange(tovikRenderHost().ambient.scopeInPlace, scope);
}

// Goes through scope(), so a scope in place answers before the default one.
language::TovikValue TovikAmbient::peek() { return scope().resolve("navigator"); }

void bindTovikRootToScope(language::TovikRootElement& root, std::shared_ptr<TovikAmbientScope> scope) {
  if (!scope) {
    root.resolver = nullptr;
    return;
  }
  // The closure shares ownership, so the scope lives at least as long as the root keeps this
  // resolver.
  root.resolver = [scope = std::move(scope)](const std::string& name) { return scope->resolve(name); };
}

}  // namespace tovik::render
