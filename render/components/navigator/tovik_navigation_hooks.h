#pragma once

#include <functional>
#include <string>

#include "base/async/future.h"
#include "language/values/tovik_value.h"
#include "render/components/navigator/tovik_file_request.h"

namespace tovik::render {

// Where routes, external links and handed-over files go; the application host sets them.
struct TovikNavigationHooks {
  using RouteHook = std::function<void(const std::string& path, const language::TovikValue& argument)>;
  using ExternalLinkHook = std::function<void(const std::string& link)>;
  using HandOverHook = std::function<base::Future<void>(TovikFileRequest request)>;

  // Set by the application's main view while it lives.
  RouteHook routeHook;
  ExternalLinkHook externalLinkHook;
  // Set by the application host at start-up.
  HandOverHook handOverHook;
  // The program the link launcher runs with the link as its one argument.
  std::string linkLauncherProgram = "xdg-open";
};

}  // namespace tovik::render
