/*
 * Hands out one plug-in object, created on first use, for registration with the plug-in manager,
 * and adds a newly made panel layout builder to the default register when asked for its builders.
 */
#include "editor/panels_plugins/panels_plugin.h"

#include "app/plugins/plugin_manager.h"
#include "editor/panels_plugins/tovik_panel_layout_builder.h"
#include "render/register/tovik_register.h"

namespace tovik::editor {

std::shared_ptr<PanelsPlugin> PanelsPlugin::instance() {
  static std::shared_ptr<PanelsPlugin> plugin = std::make_shared<PanelsPlugin>();
  return plugin;
}

void PanelsPlugin::registerWith() { app::PluginManager::instance().registerPlugin(instance()); }

void PanelsPlugin::registerTovikBuilders() {
  render::TovikRegister::defaultRegister().addAllBuilders({std::make_shared<TovikPanelLayoutBuilder>()});
}

}  // namespace tovik::editor
