#include <algorithm>
#include <string>
#include <vector>

#include "agent_chat/studio_chat_slots.h"
#include "agents/coding_agent/claude_agent_plugin.h"
#include "agents/http/deep_seek_agent_plugin.h"
#include "agents/local/tovik_local_agent_plugin.h"
#include "agents/router/install_agent_router.h"
#include "app/entry/large_block_heap_policy.h"
#include "app/entry/studio_main.h"
#include "app/host/tovik_app_host.h"
#include "app/window/studio_platform.h"
#include "app/plugins/plugin_registrant.h"
#include "app/plugins/studio_plugin_registrations.h"
#include "editor/host/editor_host_slots.h"
#include "editor/host/editor_services.h"
#include "editor/host/tovik_editor_plugin.h"
#include "editor/panels_plugins/panels_plugin.h"
#include "editor/plugin/open_link_confirmation.h"
#include "editor/plugin/project_opening.h"
#include "preview_engine/client/preview_main.h"
#include "preview_engine/native_host/studio_window_plugin_loader.h"
#include "product_ui/registration/studio_product_interface.h"
#include "quillon/views/toolkit_host.h"
#include "render/host/tovik_render_host.h"

namespace {

using Registrations = std::vector<tovik::app::PluginRegistration>;

// The agent back ends' places: the coding agent first of all, the HTTP agent right after the app
// builders (before the editor), the local agent after the editor.
void addAgentBackEnds(Registrations& registrations) {
  registrations.insert(registrations.begin(),
                       {"claude_code", [] { tovik::agents::ClaudeAgentPlugin::registerWith(); }});
  const auto appBuilders =
      std::find_if(registrations.begin(), registrations.end(),
                   [](const auto& registration) { return registration.package == "app_builders"; });
  registrations.insert(appBuilders == registrations.end() ? appBuilders : appBuilders + 1,
                       {"deepseek_agent", [] { tovik::agents::DeepSeekAgentPlugin::registerWith(); }});
  const auto editor = std::find_if(registrations.begin(), registrations.end(), [](const auto& registration) {
    return registration.package == "tovik_editor";
  });
  registrations.insert(editor == registrations.end() ? editor : editor + 1,
                       {"tovik_local_agent", [] { tovik::agents::TovikLocalAgentPlugin::registerWith(); }});
}

}  // namespace

int main(int argc, char** argv) {
  tovik::app::returnLargeBlocksToTheSystem();
  // Everything below renders with these hosts' services and hooks; they outlive all of it.
  quillon::ToolkitHost toolkitHost;
  const quillon::ToolkitHostScope toolkitHostInScope(toolkitHost);
  tovik::render::TovikRenderHost renderHost;
  const tovik::render::TovikRenderHostScope renderHostInScope(renderHost);
  tovik::app::TovikAppHost appHost;
  const tovik::app::TovikAppHostScope appHostInScope(appHost);
  Registrations registrations = tovik::app::studioPluginRegistrations(
      {"panels_plugins", [] { tovik::editor::PanelsPlugin::registerWith(); }},
      {"tovik_editor", [] { tovik::editor::TovikEditorPlugin::registerWith(); }});
  addAgentBackEnds(registrations);
  tovik::editor::EditorHostEnv env;
  env.windowMessenger = tovik::app::StudioPlatform::toolkitMessenger();
  tovik::editor::TovikEditorPlugin& editor =
      tovik::editor::TovikEditorPlugin::install(std::move(env), [](tovik::editor::TovikEditorPlugin& editor) {
        tovik::editor::EditorHostSlots slots;
        slots.openingHooks.confirmOpenLink = tovik::editor::confirmOpenLink;
        tovik::agent_chat::addStudioChat(editor, slots);
        // The product window's elements join the editor's when it registers them.
        tovik::product_ui::addProductInterface(editor, slots);
        return slots;
      });
  tovik::app::PluginRegistrant::registerAll(registrations);
  tovik::app::StudioEditorLink link = editor.studioLink();
  link.installAgentRouter = [](tovik::app::PluginManager& plugins) {
    (void)tovik::agents::installAgentRouter(plugins);
  };
  // The git engine's process and libgit2 start while the window opens, so the project's first
  // status is asked of a running engine as soon as the project is known.
  link.startBeforeWindow = [&editor] { (void)editor.gitService(); };
  link.runPreview = tovik::preview_engine::previewMain;
  link.loadWindowPlugins = tovik::preview_engine::loadStudioWindowPlugins;
  return tovik::app::studioMain(std::vector<std::string>(argv + 1, argv + argc), link);
}
