#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"
#include "base/json/json_fwd.h"
#include "editor/plugin/recent_project_info.h"
#include "editor/services/project_index_entry.h"
#include "editor/services/project_open_origin.h"

namespace tovik::agents {
class AgentInterface;
}

namespace tovik::app {
class ProjectWindowManager;
}

namespace tovik::editor {

class EditorProjectState;
class OpenClaims;
class ProjectHistory;
class ProjectService;

// What the opening steps ask of the studio around them; a part left empty does without.
struct ProjectOpeningHooks {
  // Whether the application shell's router is mounted, and navigation on it.
  std::function<bool()> routerExists;
  std::function<void(const std::string& path)> navigate;
  // Whether a live preview can be captured (the agent tool service with its screenshot handler).
  std::function<bool()> previewCaptureReady;
  // Asks the person whether a link may open the folder it names; empty declines every link.
  std::function<base::Future<bool>(const std::string& path)> confirmOpenLink;
  // The brand kit library's name for a kit uid, or none when the kit is not in the library.
  std::function<std::optional<std::string>(const std::string& uid)> brandKitName;
  // Debug lines ("[deep link] ...", "[launch] ...").
  std::function<void(const std::string& line)> print;
  // The agent back end at the moment of a switch, told where it works afterwards; none leaves the
  // agent out.
  std::function<std::shared_ptr<agents::AgentInterface>()> agent;
  // Before an agent's switch: what the home conversation on screen produced goes into the project.
  std::function<base::Future<void>(const std::string& path)> carryHomeConversation;
  // The project index's entries in index order; empty names projects by their paths alone.
  std::function<std::vector<ProjectIndexEntry>()> indexEntries;
};

// The steps every project switch of the studio shares: the guarded open with its summary, opening
// from a screen, showing the studio, the waits for the router and the preview capture, the recent
// projects list and opening a project named by a link. The studio frees it as it ends, while
// waits may still be held: its coroutines are bound to it and end, unresumed, with it.
class ProjectOpening {
 public:
  static constexpr std::chrono::milliseconds kRouterPoll{50};
  static constexpr std::chrono::seconds kRouterWait{2};
  static constexpr std::chrono::milliseconds kPreviewPoll{100};
  static constexpr std::chrono::seconds kPreviewWait{5};
  static constexpr std::chrono::milliseconds kPreviewSettle{300};

  ProjectOpening(EditorProjectState& state, ProjectService& service, ProjectHistory& history,
                 std::function<app::ProjectWindowManager&()> windowManager, const OpenClaims& claims,
                 ProjectOpeningHooks hooks);

  // {"error": ...} for a missing, relative or non-folder "path"; else the project summary with
  // "alreadyOpen" as its last key.
  base::Future<base::Json> openProjectControl(base::Json arguments,
                                              ProjectOpenOrigin origin = ProjectOpenOrigin::person);
  base::Future<base::Json> projectSummary(std::optional<bool> previewReady = std::nullopt) const;
  // Opens the folder without checks and shows the studio.
  base::Future<void> openFromProduct(std::string path, ProjectOpenOrigin origin = ProjectOpenOrigin::person);
  // Starts openFromProduct and returns at once.
  void openProjectFromProduct(std::string path, ProjectOpenOrigin origin = ProjectOpenOrigin::person);
  void showStudio() const;
  base::Future<bool> waitForRouter() const;
  base::Future<bool> waitForPreviewCapture() const;

  // A link's project: ignored for this window's own launch project or a claim younger than ten
  // seconds; opened only once the person confirms it.
  base::Future<void> openProjectFromLink(std::string path);
  base::Future<void> serveOpenProjectLink(std::string path);

  // The history's projects, newest first, named by their index labels.
  std::vector<RecentProjectInfo> recentProjects() const;
  // The index's projects that are on this machine, in index order, named by their labels.
  std::vector<RecentProjectInfo> knownProjects() const;
  // The kinds of the open manifest's configurations, first seen first.
  std::vector<std::string> projectKinds() const;
  [[nodiscard]] base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  void print(const std::string& line) const;
  std::shared_ptr<agents::AgentInterface> agentNow() const;
  void startHandoff(std::shared_ptr<agents::AgentInterface> agent, base::Future<bool> carried,
                    ProjectOpenOrigin origin, const std::string& path) const;

  EditorProjectState& state_;
  ProjectService& service_;
  ProjectHistory& history_;
  std::function<app::ProjectWindowManager&()> windowManager_;
  const OpenClaims& claims_;
  ProjectOpeningHooks hooks_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::ProjectOpening&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::ProjectOpening>;
};
template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, const tovik::editor::ProjectOpening&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::ProjectOpening>;
};
