/*
 * Takes the registered plug-ins through initialisation and builder registration, and answers for
 * the device information. Both passes walk a copy of the registry's list and catch each plug-in's
 * exception separately, so one failure does not stop the rest. getInfo has an answer once the
 * information plug-in has been initialised.
 */
#include "app/plugins/plugin_manager.h"

#include <iostream>

#include "app/host/tovik_app_host.h"
#include "app/logging/state_error.h"
#include "app/plugins/info_interface.h"
#include "app/plugins/plugin_failure.h"
#include "app/plugins/tovik_interface.h"
#include "render/host/tovik_render_host.h"

namespace tovik::app {

namespace {

// Straight to the console, not through the logger, so that the lines show in every build.
void printFailure(const std::string& head, const PluginFailure& failure) {
  std::cerr << head << failure.message << '\n' << failure.trace << std::endl;
}

}  // namespace

PluginManager& PluginManager::instance() { return tovikAppHost().plugins; }

base::Future<void> PluginManager::initializeAll() {
  // The pass walks a copy, so a plug-in that unregisters another does not disturb it.
  const std::vector<PluginPtr> plugins = registry_.getAll();
  for (const PluginPtr& plugin : plugins) {
    if (render::tovikRenderHost().previewMode && plugin->kind() == PluginKind::agentBackend) continue;
    // PluginFailure::current() works only inside the handler, so its result is kept here for the
    // steps after it.
    std::optional<PluginFailure> failure;
    try {
      co_await plugin->initialize();
    } catch (...) {
      failure = PluginFailure::current();
    }
    if (!failure) continue;
    printFailure("[plugin_manager] initialize failed for " + plugin->toString() + " - unregistering: ",
                 *failure);
    // Removes one entry. The copy still holds the plug-in, so it stays alive until the pass ends.
    registry_.unregister(*plugin);
  }
}

void PluginManager::registerTovikBuilders() {
  for (const std::shared_ptr<TovikInterface>& plugin : registry_.getAllType<TovikInterface>()) {
    try {
      plugin->registerTovikBuilders();
    } catch (...) {
      printFailure("[plugin_manager] registerTovikBuilders failed for " + plugin->toString() + ": ",
                   PluginFailure::current());
    }
  }
}

SystemInfo PluginManager::getInfo() const {
  // The first information plug-in decides: if it has no information yet, a later one is not asked.
  const std::shared_ptr<InfoInterface> info = registry_.getFirst<InfoInterface>();
  if (!info) throw StateError("No information plug-in is registered");
  if (!info->systemInfo()) throw StateError("The information plug-in has not been initialised");
  return *info->systemInfo();
}

}  // namespace tovik::app
