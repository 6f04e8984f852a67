/*
 * Assembles the toolbar group's inputs from the plug-in singleton and supplies the callbacks its
 * buttons run. The callbacks look up the plug-in's services when they run instead of keeping what
 * was there at build time. The dialogs share one markup loader, and the builds dialog can open the
 * link dialog in turn.
 */
#include "editor/plugin/widgets/ai_studio/studio_platform_section.h"

#include "app/plugins/plugin_manager.h"
#include "editor/core/host/tovik_editor_plugin.h"
#include "editor/core/platform/editor_platform.h"
#include "editor/services/editor_platform_sync_service.h"
#include "editor/services/git/git_service.h"
#include "editor/services/git/git_session.h"
#include "editor/services/project_builds_session.h"
#include "editor/widgets/project/platform_link_dialog.h"
#include "editor/widgets/project/platform_toolbar_section.h"
#include "editor/widgets/project/project_builds_dialog.h"
#include "editor/widgets/project/version_history_dialog.h"
#include "platform/client/account_model/transfers.h"
#include "quillon/views/layout_views.h"

namespace tovik::editor {
namespace {

base::Future<std::optional<std::string>> sectionMarkup(const std::string& name) {
  return TovikEditorPlugin::instance().loadChromeMarkup(name);
}

// Without a sync service no dialog opens and the future is ready at once with an empty optional,
// which is neither true nor false.
base::Future<std::optional<bool>> sectionOpenLink(quillon::BuildContext& context) {
  EditorPlatformSyncService* sync = TovikEditorPlugin::instance().platform().syncService();
  if (!sync) return base::makeReadyFuture(std::optional<bool>());
  return showPlatformLinkDialog(context, *sync);
}

void sectionOpenBuilds(quillon::BuildContext& context) {
  TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
  ProjectBuildsSession* session = plugin.projectBuildsSession();
  // The session is dereferenced for the dialog's arguments below, so this return has to come
  // first.
  if (!session) return;
  (void)showProjectBuildsDialog(context, session->sync(), session->controller(), sectionMarkup, *session,
                                plugin.platform().transfers(), sectionOpenLink);
}

void sectionOpenHistory(quillon::BuildContext& context) {
  TovikEditorPlugin& plugin = TovikEditorPlugin::instance();
  (void)showVersionHistoryDialog(context, plugin.versionHistorySync(), sectionMarkup,
                                 plugin.versionHistory());
}

}  // namespace

quillon::ViewRef studioPlatformSection(bool full) {
  // Comes before the plug-in is touched: in preview mode neither the platform nor its services are
  // asked for.
  if (app::PluginManager::previewMode) return quillon::SizedBox::shrink();
  EditorPlatform& cloud = TovikEditorPlugin::instance().platform();
  PlatformToolbarInputs inputs;
  inputs.auth = &cloud.authCubit();
  // Unlike in the callbacks, these pointers are read once per call, and the sync service may be
  // null here.
  inputs.sync = cloud.syncService();
  inputs.builds = cloud.builds();
  // With `full` false both flags are off, yet the callbacks below are still passed.
  inputs.showSync = full;
  inputs.showAccount = full;
  inputs.openBuilds = sectionOpenBuilds;
  inputs.openHistory = sectionOpenHistory;
  inputs.openLink = sectionOpenLink;
  // A revision published from the corner may be committed, when the project's git policy asks.
  inputs.onPublished = [](const std::string& label) {
    (void)TovikEditorPlugin::instance().gitService().session().onCloudPublished(label);
  };
  return quillon::makeView<PlatformToolbarSection>(std::move(inputs));
}

}  // namespace tovik::editor
