#include "app/host/tovik_app_host.h"

namespace tovik::app {

namespace {

// The one place that knows which host is in scope.
TovikAppHost*& appHostInScope() {
  static TovikAppHost* inScope = nullptr;
  return inScope;
}

}  // namespace

TovikAppHost& tovikAppHost() { return base::hostInScopeOrFallback(appHostInScope()); }

TovikAppHostScope::TovikAppHostScope(TovikAppHost& host) : HostScope(appHostInScope(), host) {}

}  // namespace tovik::app
