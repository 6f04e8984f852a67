/*
 * Connects the project index and the deep link router to what the plug-in supplies, then sets them
 * going. The constructor builds both and registers the link handlers; start() loads the index,
 * begins the sweep and refresh without waiting, listens to the history and defers the router until
 * after a frame. Later history changes go through refreshAfterHistory_(), where two flags fold a
 * burst of them together.
 */
#include "editor/services/workspace_services.h"

#include "editor/core/fs/local_editor_file_system.h"
#include "editor/core/project/project_history.h"
#include "editor/services/cloud_download_staging.h"
#include "editor/services/deep_link_router.h"
#include "editor/services/open_project_link.h"
#include "editor/services/project_index.h"
#include "editor/services/projects_directory.h"
#include "render/runtime/wrappers/frame_scheduling.h"

namespace tovik::editor {

WorkspaceServices::WorkspaceServices(Wiring wiring) : wiring_(std::move(wiring)) {
  // The closures below copy this pointer. Null is allowed and means no recent paths and no opening
  // times; otherwise the history must outlive the index that calls them.
  ProjectHistory* history = wiring_.history;
  projectIndex_ = std::make_unique<ProjectIndex>(
      ProjectIndex::Sources{
          .recentPaths = [history] { return history ? history->paths() : std::vector<std::string>(); },
          .projectsFolder = [this] { return wiring_.projectsDirectory().base(); },
          .cloudProjects = wiring_.cloudProjects,
          .openedAt = [history](const std::string& path) -> std::optional<EditorTime> {
            if (!history) return std::nullopt;
            for (const ProjectHistoryEntry& entry : history->entries())
              if (entry.path == path) return entry.openedAt;
            return std::nullopt;
          },
      },
      LocalEditorFileSystem::shared());
  deepLinks_ = std::make_unique<DeepLinkRouter>(wiring_.windowMessenger);
  if (wiring_.referralLink) deepLinks_->addHandler(wiring_.referralLink);
  deepLinks_->addHandler([this](const std::string& link) {
    const std::optional<std::string> path = openProjectPathFrom(link);
    if (!path) return false;
    wiring_.openProjectFromLink(*path);
    return true;
  });
}

// Defaulted here because destroying the unique_ptr members needs the complete types, and the
// header only declares DeepLinkRouter.
WorkspaceServices::~WorkspaceServices() = default;

void WorkspaceServices::start() {
  projectIndex_->load();
  (void)sweepThenRefresh_();
  if (wiring_.history)
    historyListening_ = wiring_.history->addListener([this] { (void)refreshAfterHistory_(); });
  // A link is served with the window up: opening asks the person first, over the window.
  render::tovikAfterFrame([router = deepLinks_.get()] { (void)router->start(); });
}

// What a download cut by a crash left in the projects folder goes before the folder is listed.
base::Future<void> WorkspaceServices::sweepThenRefresh_() {
  base::Future<std::string> folder = wiring_.projectsDirectory().base();
  const std::string projects = co_await folder;
  (void)removeAbandonedCloudDownloads(projects);
  base::Future<void> refreshed = projectIndex_->refresh();
  co_await refreshed;
}

base::Future<void> WorkspaceServices::refreshAfterHistory_() {
  // If three changes arrive during one refresh, each sets the flag and returns, and a single
  // further refresh covers them all.
  if (refreshing_) {
    refreshAgain_ = true;
    co_return;
  }
  refreshing_ = true;
  do {
    // Cleared before the refresh begins; clearing it after the wait would lose a change that
    // arrived meanwhile.
    refreshAgain_ = false;
    base::Future<void> refreshed = projectIndex_->refresh();
    // An exception escaping from this wait would leave `refreshing_` set, and every later call
    // would then return without refreshing.
    try {
      co_await refreshed;
    } catch (...) {
      // An index that cannot be read again keeps what it held.
    }
  } while (refreshAgain_);
  refreshing_ = false;
}

}  // namespace tovik::editor
