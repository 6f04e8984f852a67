/*
 * Keeps one process-wide plug-in whose initialize() reads the device information synchronously;
 * until it has run, systemInfo() is empty.
 */
#include "app/device/info_plugin.h"

#include "app/plugins/plugin_manager.h"

namespace tovik::app {

std::shared_ptr<InfoPlugin> InfoPlugin::instance() {
  static const std::shared_ptr<InfoPlugin> plugin = std::make_shared<InfoPlugin>();
  return plugin;
}

void InfoPlugin::registerWith() { PluginManager::instance().registerPlugin(instance()); }

base::Future<void> InfoPlugin::initialize() {
  info_ = reader_.read();
  co_return;
}

}  // namespace tovik::app
