#pragma once

// What a host decides for the renderer in its process: the services, hooks and switches that
// builders, controllers and the content runtime read. The program owns one and puts it in scope
// for its run; a test makes its own, so what one test sets does not reach the next.

#include "base/scope/host_scope.h"
#include "render/components/navigator/tovik_navigation_hooks.h"
#include "render/register/tovik_build_hooks.h"
#include "render/register/tovik_register_caches.h"
#include "render/register/tovik_register_services.h"
#include "render/runtime/ambient/tovik_ambient_scope.h"
#include "render/runtime/ambient/tovik_ambient_switches.h"
#include "render/runtime/hosts/tovik_content_hooks.h"

namespace tovik::render {

struct TovikRenderHost {
  // The ambient scope of documents whose root has none of its own; declared first, it goes last,
  // after the controllers that leave it.
  TovikDefaultAmbientScope defaultAmbientScope;
  TovikRegisterServices services;
  TovikBuildHooks build;
  TovikContentHooks content;
  TovikAmbientSwitches ambient;
  TovikNavigationHooks navigation;
  TovikRegisterCaches caches;
  // The process is a guest preview: agent back ends, the builder registry, updates and window
  // titles stay off.
  bool previewMode = false;
};

// The host in scope: the innermost one a TovikRenderHostScope put there, else the one a program
// without a host of its own renders with.
TovikRenderHost& tovikRenderHost();

// Puts a host in scope for this object's lifetime; the enclosing host comes back after it.
using TovikRenderHostScope = base::HostScope<TovikRenderHost>;

}  // namespace tovik::render
