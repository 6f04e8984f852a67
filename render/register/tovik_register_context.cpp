/*
 * Puts a context's services, caches, ambient scope and resolver into the process's slots for the
 * lifetime of a scope object, then takes them out again. One context can be in place at a time.
 * Scopes on the same context may nest: depth_ counts them, and the outermost does the exchange.
 */
#include "render/register/tovik_register_context.h"

#include <stdexcept>
#include <utility>

#include "render/components/records/tovik_records_controller.h"
#include "render/components/storage/tovik_storage_controller.h"
#include "render/host/tovik_render_host.h"
#include "render/register/tovik_register.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/scopes/tovik_runtime_scope.h"

namespace tovik::render {

TovikRegisterContext::TovikRegisterContext() : ambientScope(std::make_unique<TovikDefaultAmbientScope>()) {}

TovikRegisterContext::~TovikRegisterContext() {
  TovikRegisterContext* active = TovikRegisterContextScope::activeContext();
  // The controllers go while their own context is in place, so what they reach through the slots
  // belongs to it. With another context active the scope would throw, so they are left to member
  // destruction.
  if (scopeControllers && (!active || active == this)) {
    TovikRegisterContextScope scope(*this);
    scopeControllers.reset();
  }
  // A default scope clears the process's resolver as it goes; this one was never the process's.
  language::TovikResolver processResolver = language::ambientResolver;
  ambientScope.reset();
  language::ambientResolver = std::move(processResolver);
}

TovikRegisterContextScope::TovikRegisterContextScope(TovikRegisterContext& context) : context_(context) {
  TovikRegisterContext*& active = tovikRenderHost().caches.activeContext;
  // Thrown before depth_ is raised, because the destructor does not run for a scope whose
  // constructor threw.
  if (active && active != &context) throw std::logic_error("another renderer context is active");
  if (context_.depth_++ > 0) return;
  exchangeTovikRegisterSlots(context_);
  exchangeTovikAmbientScope(context_.ambientScope.get());
  std::swap(context_.runtimeScope, tovikRenderHost().ambient.runtimeScope);
  std::swap(context_.ambientResolver, language::ambientResolver);
  active = &context_;
}

TovikRegisterContextScope::~TovikRegisterContextScope() {
  if (--context_.depth_ > 0) return;
  // Undoes the constructor's exchanges in reverse order.
  std::swap(context_.ambientResolver, language::ambientResolver);
  std::swap(context_.runtimeScope, tovikRenderHost().ambient.runtimeScope);
  // No other context can have been in place: the process's own scope comes back.
  exchangeTovikAmbientScope(nullptr);
  exchangeTovikRegisterSlots(context_);
  tovikRenderHost().caches.activeContext = nullptr;
}

TovikRegisterContext* TovikRegisterContextScope::activeContext() { return tovikRenderHost().caches.activeContext; }

}  // namespace tovik::render
