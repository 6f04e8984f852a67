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

}  // namespace tovik::editor
