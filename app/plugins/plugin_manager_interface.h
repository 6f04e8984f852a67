#pragma once

#include <string>

#include "app/plugins/plugin_kind.h"
#include "base/async/future.h"

namespace tovik::app {

// Base of every plug-in the plug-in manager holds. A concrete plug-in also offers a static
// `registerWith` that hands its instance to `PluginManager::instance().registerPlugin`.
class PluginManagerInterface {
 public:
  virtual ~PluginManagerInterface() = default;

  // The plug-in's start-up work; a failure removes it from the manager.
  virtual base::Future<void> initialize() = 0;
  // Agent back ends answer agentBackend so that the guest preview can skip them.
  virtual PluginKind kind() const { return PluginKind::regular; }
  // The plug-in's name in the manager's console lines: its class name.
  virtual std::string toString() const;
};

}  // namespace tovik::app
