#include <string>
#include <vector>

#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/router/install_agent_router.h"
#include "app/entry/studio_main.h"
#include "app/plugins/plugin_registrant.h"
#include "app/plugins/studio_plugin_registrations.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/panels_plugins/panels_plugin.h"
#include "editor/plugin/open_link_confirmation.h"
#include "editor/plugin/project_opening.h"
#include "preview_engine/client/preview_main.h"
#include "preview_engine/native_host/studio_window_plugin_loader.h"

int main(int argc, char** argv) {
  // The agent back ends take their places as they land: the coding agent first of all, the HTTP
  // agent after the app builders, before the editor, and the local agent after the editor.
  std::vector<tovik::app::PluginRegistration> registrations = tovik::app::studioPluginRegistrations(
      {"panels_plugins", [] { tovik::editor::PanelsPlugin::registerWith(); }},
      {"tovik_editor", [] { tovik::editor::TovikEditorPlugin::registerWith(); }});
  registrations.insert(registrations.begin(),
                       {"claude_code", [] { tovik::agents::ClaudeAgentPlugin::registerWith(); }});
  tovik::app::PluginRegistrant::registerAll(registrations);
  tovik::editor::TovikEditorPlugin& editor = tovik::editor::TovikEditorPlugin::instance();
  tovik::editor::ProjectOpeningHooks hooks;
  hooks.confirmOpenLink = tovik::editor::confirmOpenLink;
  editor.setOpeningHooks(std::move(hooks));
  tovik::app::StudioEditorLink link = editor.studioLink();
  link.installAgentRouter = [](tovik::app::PluginManager& plugins) {
    (void)tovik::agents::installAgentRouter(plugins);
  };
  link.runPreview = tovik::preview_engine::previewMain;
  link.loadWindowPlugins = tovik::preview_engine::loadStudioWindowPlugins;
  return tovik::app::studioMain(std::vector<std::string>(argv + 1, argv + argc), link);
}
