#pragma once

#include <memory>
#include <vector>

#include "app/device/system_info.h"
#include "app/plugins/plugin_registry.h"
#include "base/async/future.h"

namespace tovik::app {

// The registry of the program's own plug-ins. It never creates or disposes them: it holds them
// for the life of the app host that owns it.
// survives-wait(this): the app host's, which main keeps for the studio's whole run; the loop ends before it.
class PluginManager {
 public:
  // The manager of the app host in scope.
  static PluginManager& instance();

  // While the render host is in preview mode (a guest preview sets it before it initialises the
  // plug-ins), agent back ends are skipped.
  void registerPlugin(PluginPtr plugin) { registry_.add(std::move(plugin)); }
  // Initialises every plug-in, one after another, over a copy of the list. A failing one is
  // reported on standard error and removed; the others go on.
  base::Future<void> initializeAll();
  // Asks every TovikInterface plug-in, in order, to register its builders; a failure is
  // reported and the plug-in stays registered.
  void registerTovikBuilders();

  template <class T = PluginManagerInterface>
  std::shared_ptr<T> getFirst() const {
    return registry_.template getFirst<T>();
  }
  template <class T = PluginManagerInterface>
  std::vector<std::shared_ptr<T>> getAllType() const {
    return registry_.template getAllType<T>();
  }
  // The information of the first InfoInterface plug-in. Throws StateError when none is
  // registered or it has not been initialised.
  SystemInfo getInfo() const;

  PluginRegistry& registry() { return registry_; }
  const PluginRegistry& registry() const { return registry_; }

 private:
  PluginRegistry registry_;
};

}  // namespace tovik::app
