#include <string>
#include <vector>

#include "app/entry/studio_main.h"
#include "app/plugins/plugin_registrant.h"
#include "app/plugins/studio_plugin_registrations.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "preview_engine/client/preview_main.h"

int main(int argc, char** argv) {
  tovik::app::PluginRegistrant::registerAll(tovik::app::studioPluginRegistrations());
  tovik::app::StudioEditorLink link = tovik::editor::TovikEditorPlugin::instance().studioLink();
  link.runPreview = tovik::preview_engine::previewMain;
  return tovik::app::studioMain(std::vector<std::string>(argv + 1, argv + argc), link);
}
