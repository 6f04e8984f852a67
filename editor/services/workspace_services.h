#pragma once

#include <functional>
#include <memory>
#include <string>

#include "base/async/future.h"
#include "editor/services/project_index.h"
#include "quillon/foundation/change_notifier.h"

namespace quillon {
class BinaryMessenger;
}

namespace tovik::editor {

class DeepLinkRouter;
class ProjectHistory;
class ProjectsDirectory;

// The studio window's workspace services that live from start-up to exit: the index of known
// projects and the router of links and command lines handed to the window.
// survives-wait(this): the plug-in makes it once at start-up and keeps it for the studio's whole run.
class WorkspaceServices {
 public:
  struct Wiring {
    ProjectHistory* history = nullptr;
    std::function<ProjectsDirectory&()> projectsDirectory;
    // Opens the project a link names (the window and claim checks are its own).
    std::function<void(const std::string& path)> openProjectFromLink;
    // Takes a link that carries a referral code; tried before the project links. May be empty.
    std::function<bool(const std::string& link)> referralLink;
    // The signed-in accounts' cloud projects without a local copy; none leaves them out.
    std::function<base::Future<std::vector<CloudProjectInfo>>()> cloudProjects;
    std::shared_ptr<quillon::BinaryMessenger> windowMessenger;
  };

  explicit WorkspaceServices(Wiring wiring);
  ~WorkspaceServices();

  // Loads the stored index and refreshes it without waiting, and again whenever a project is
  // opened or forgotten (a project just made gets its title); starts the link router after the
  // first frame.
  void start();
  ProjectIndex& projectIndex() { return *projectIndex_; }

 private:
  base::Future<void> sweepThenRefresh_();
  // One refresh at a time; a change during one asks for one more after it.
  base::Future<void> refreshAfterHistory_();

  Wiring wiring_;
  quillon::ListenerHandle historyListening_;
  bool refreshing_ = false;
  bool refreshAgain_ = false;
  std::unique_ptr<ProjectIndex> projectIndex_;
  std::unique_ptr<DeepLinkRouter> deepLinks_;
};

}  // namespace tovik::editor
