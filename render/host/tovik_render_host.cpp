#include "render/host/tovik_render_host.h"

namespace tovik::render {

namespace {

// The one place that knows which host is in scope.
TovikRenderHost*& hostInScope() {
  static TovikRenderHost* inScope = nullptr;
  return inScope;
}

TovikRenderHost& hostWithoutOwner() {
  static TovikRenderHost* fallback = new TovikRenderHost();  // outlives every static that reads it
  return *fallback;
}

}  // namespace

TovikRenderHost& tovikRenderHost() {
  TovikRenderHost* host = hostInScope();
  return host ? *host : hostWithoutOwner();
}

TovikRenderHostScope::TovikRenderHostScope(TovikRenderHost& host) : enclosing_(hostInScope()) {
  hostInScope() = &host;
}

TovikRenderHostScope::~TovikRenderHostScope() { hostInScope() = enclosing_; }

}  // namespace tovik::render
