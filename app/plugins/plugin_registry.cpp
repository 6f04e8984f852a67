/*
 * Finds a held plug-in by its address, not its name or type, and erases the first entry that
 * matches.
 */
#include "app/plugins/plugin_registry.h"

#include <algorithm>

namespace tovik::app {

void PluginRegistry::unregister(const PluginManagerInterface& plugin) {
  const auto found = std::find_if(plugins_.begin(), plugins_.end(),
                                  [&](const PluginPtr& held) { return held.get() == &plugin; });
  if (found != plugins_.end()) plugins_.erase(found);
}

}  // namespace tovik::app
