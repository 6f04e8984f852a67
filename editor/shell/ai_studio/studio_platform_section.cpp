#include "editor/shell/ai_studio/studio_platform_section.h"

#include "app/plugins/plugin_manager.h"
#include "editor/builds/project_builds_dialog.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/git/git_service.h"
#include "editor/services/platform/editor_platform.h"
#include "editor/services/project_builds_session.h"
#include "editor/version_history/version_history_dialog.h"
#include "editor/widgets/project/platform_link_dialog.h"
#include "editor/widgets/project/platform_toolbar_section.h"
#include "git/session/git_session.h"
#include "platform/client/account_model/transfers.h"
#include "quillon/views/layout_views.h"
#include "render/host/tovik_render_host.h"

namespace tovik::editor {
namespace {

std::function<base::Future<std::optional<std::string>>(const std::string&)> sectionMarkup(
    TovikEditorPlugin& plugin) {
  return [&plugin](const std::string& name) { return plugin.loadChromeMarkup(name); };
}

std::function<base::Future<std::optional<bool>>(quillon::BuildContext&)> sectionOpenLink(
    TovikEditorPlugin& plugin) {
  return [&plugin](quillon::BuildContext& context) {
    EditorPlatformSyncService* sync = plugin.platform().syncService();
    if (!sync) return base::makeReadyFuture(std::optional<bool>());
    return showPlatformLinkDialog(context, *sync);
  };
}

void sectionOpenBuilds(TovikEditorPlugin& plugin, quillon::BuildContext& context) {
  ProjectBuildsSession* session = plugin.projectBuildsSession();
  if (!session) return;
  (void)showProjectBuildsDialog(context, session->sync(), session->controller(), sectionMarkup(plugin),
                                *session, plugin.platform().transfers(), sectionOpenLink(plugin));
}

void sectionOpenHistory(TovikEditorPlugin& plugin, quillon::BuildContext& context) {
  (void)showVersionHistoryDialog(context, plugin.versionHistorySync(), sectionMarkup(plugin),
                                 plugin.versionHistory());
}

}  // namespace

quillon::ViewRef studioPlatformSection(TovikEditorPlugin& plugin, bool full) {
  if (render::tovikRenderHost().previewMode) return quillon::SizedBox::shrink();
  EditorPlatform& cloud = plugin.platform();
  PlatformToolbarInputs inputs;
  inputs.auth = &cloud.authCubit();
  inputs.sync = cloud.syncService();
  inputs.builds = cloud.builds();
  inputs.showSync = full;
  inputs.showAccount = full;
  TovikEditorPlugin* host = &plugin;
  inputs.openBuilds = [host](quillon::BuildContext& context) { sectionOpenBuilds(*host, context); };
  inputs.openHistory = [host](quillon::BuildContext& context) { sectionOpenHistory(*host, context); };
  inputs.openLink = sectionOpenLink(plugin);
  // A revision published from the corner may be committed, when the project's git policy asks.
  inputs.onPublished = [host](const std::string& label) {
    (void)host->gitService().session().onCloudPublished(label);
  };
  return quillon::makeView<PlatformToolbarSection>(std::move(inputs));
}

}  // namespace tovik::editor
