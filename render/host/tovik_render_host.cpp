#include "render/host/tovik_render_host.h"

namespace tovik::render {

namespace {

// The one place that knows which host is in scope.
TovikRenderHost*& hostInScope() {
  static TovikRenderHost* inScope = nullptr;
  return inScope;
}

}  // namespace

TovikRenderHost& tovikRenderHost() { return base::hostInScopeOrFallback(hostInScope()); }

TovikRenderHostScope::TovikRenderHostScope(TovikRenderHost& host) : HostScope(hostInScope(), host) {}

}  // namespace tovik::render
