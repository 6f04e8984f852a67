#pragma once

#include "app/plugins/plugin_manager.h"
#include "editor/core/host/tovik_editor_plugin.h"

namespace tovik::editor {

// The editor plug-in as the program has it: registered once with the plug-in manager, then taken
// from there by every benchmark world of the process.
inline TovikEditorPlugin& benchEditorPlugin() {
  app::PluginManager& plugins = app::PluginManager::instance();
  if (!plugins.getFirst<TovikEditorPlugin>()) TovikEditorPlugin::registerWith();
  return *plugins.getFirst<TovikEditorPlugin>();
}

// The plug-ins' elements join the render host's register once, as the program adds them when its
// window starts, with the storage in place: without them the studio's documents leave out their
// data elements (quick open's field among them) and draw less than the studio does.
inline void benchRegisterStudioElements() {
  benchEditorPlugin();
  static const bool registered = [] {
    app::PluginManager::instance().registerTovikBuilders();
    return true;
  }();
  (void)registered;
}

}  // namespace tovik::editor
