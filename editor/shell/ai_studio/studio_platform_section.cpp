/*
 * Fills in the inputs of the cloud toolbar: the platform group's state to show, and callbacks that
 * open the builds, history and link dialogs. The callbacks carry their own copies of the service
 * functions and ask for the platform, the builds session or the git service when they run, so they
 * don't hold on to what was there when the section was built.
 */
#include "editor/shell/ai_studio/studio_platform_section.h"

#include "app/plugins/plugin_manager.h"
#include "editor/builds/project_builds_dialog.h"
#include "editor/services/platform/editor_platform.h"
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

// Makes the callback that opens the link dialog, used by both the toolbar and the builds dialog.
// Without a sync service it resolves at once to an empty optional and opens nothing.
std::function<base::Future<std::optional<bool>>(quillon::BuildContext&)> sectionOpenLink(
    std::function<EditorPlatform&()> platform) {
  return [platform = std::move(platform)](quillon::BuildContext& context) {
    EditorPlatformSyncService* sync = platform().syncService();
    if (!sync) return base::makeReadyFuture(std::optional<bool>());
    return showPlatformLinkDialog(context, *sync);
  };
}

void sectionOpenBuilds(const StudioPlatformSectionServices& services, quillon::BuildContext& context) {
  ProjectBuildsSession* session = services.projectBuilds();
  if (!session) return;
  (void)showProjectBuildsDialog(context, session->sync(), session->controller(), services.loadMarkup,
                                *session, services.platform().transfers(),
                                sectionOpenLink(services.platform));
}

// Both history pointers are dereferenced here and default to null in the services struct, so they
// must be set before this runs.
void sectionOpenHistory(const StudioPlatformSectionServices& services, quillon::BuildContext& context) {
  (void)showVersionHistoryDialog(context, *services.versionHistorySync, services.loadMarkup,
                                 *services.versionHistory);
}

}  // namespace

quillon::ViewRef studioPlatformSection(const StudioPlatformSectionServices& services, bool full) {
  // Tested before services.platform() is called, since that call would make the platform group on
  // first use.
  if (render::tovikRenderHost().previewMode) return quillon::SizedBox::shrink();
  EditorPlatform& cloud = services.platform();
  PlatformToolbarInputs inputs;
  inputs.auth = &cloud.authCubit();
  inputs.sync = cloud.syncService();
  inputs.builds = cloud.builds();
  inputs.showSync = full;
  inputs.showAccount = full;
  // Captured by value: the parameter is only a reference, and the callbacks run after this
  // function has returned.
  inputs.openBuilds = [services](quillon::BuildContext& context) { sectionOpenBuilds(services, context); };
  inputs.openHistory = [services](quillon::BuildContext& context) { sectionOpenHistory(services, context); };
  inputs.openLink = sectionOpenLink(services.platform);
  // A revision published from the corner may be committed, when the project's git policy asks.
  inputs.onPublished = [gitService = services.gitService](const std::string& label) {
    (void)gitService().session().onCloudPublished(label);
  };
  return quillon::makeView<PlatformToolbarSection>(std::move(inputs));
}

}  // namespace tovik::editor
