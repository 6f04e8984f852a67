#pragma once

#include "agent_chat/studio_chat_slots.h"
#include "app/plugins/plugin_manager.h"
#include "app/window/studio_platform.h"
#include "editor/host/editor_host_slots.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/plugin/open_link_confirmation.h"
#include "product_ui/registration/studio_product_interface.h"

namespace tovik::editor {

// The editor plug-in as the program has it: installed with the slots the program fills (the chat
// panes, the product window's elements), registered once with the plug-in manager, then taken
// from there by every benchmark world of the process.
inline TovikEditorPlugin& benchEditorPlugin() {
  app::PluginManager& plugins = app::PluginManager::instance();
  if (!plugins.getFirst<TovikEditorPlugin>()) {
    TovikEditorPlugin::install(EditorHostEnv{.windowMessenger = app::StudioPlatform::toolkitMessenger()},
                               [](TovikEditorPlugin& editor) {
                                 EditorHostSlots slots;
                                 slots.openingHooks.confirmOpenLink = confirmOpenLink;
                                 agent_chat::addStudioChat(editor, slots);
                                 product_ui::addProductInterface(editor, slots);
                                 return slots;
                               });
    TovikEditorPlugin::registerWith();
  }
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
