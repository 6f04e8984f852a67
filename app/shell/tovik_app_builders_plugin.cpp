/*
 * Keeps one shared plug-in object, made on first use, which registerWith hands to the plug-in
 * manager and whose registerTovikBuilders adds the app builders to the register.
 */
#include "app/shell/tovik_app_builders_plugin.h"

#include "app/plugins/plugin_manager.h"
#include "app/shell/tovik_app_builders.h"

namespace tovik::app {

std::shared_ptr<TovikAppBuildersPlugin> TovikAppBuildersPlugin::instance() {
  static std::shared_ptr<TovikAppBuildersPlugin> plugin = std::make_shared<TovikAppBuildersPlugin>();
  return plugin;
}

void TovikAppBuildersPlugin::registerWith() { PluginManager::instance().registerPlugin(instance()); }

void TovikAppBuildersPlugin::registerTovikBuilders() { registerTovikAppBuilders(); }

}  // namespace tovik::app
