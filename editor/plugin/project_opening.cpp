/*
 * Moves the studio to a project folder, from an agent, from the product or from a link.
 * openProjectControl is the full way: it checks the path, sets the root, waits for the router,
 * reloads the project, waits for the preview and answers with a JSON summary. openFromProduct is
 * the short way, without those waits and without an answer. Both arm the agent's handoff before
 * the root changes and finish it afterwards. A link passes several checks, the person's consent
 * among them, before it reaches the full way or a window of its own.
 */
#include "editor/plugin/project_opening.h"

#include <algorithm>
#include <map>
#include <memory>

#include "app/editor/project_window_manager.h"
#include "base/async/exception_text.h"
#include "base/files/file_system.h"
#include "base/json/json.h"
#include "base/loop/event_loop.h"
#include "editor/core/project/editor_paths.h"
#include "editor/core/project/editor_project_state.h"
#include "editor/core/project/project_history.h"
#include "editor/core/project/project_service.h"
#include "editor/services/open_claims.h"
#include "editor/services/open_project_disposition.h"
#include "editor/services/project_handoff.h"

namespace tovik::editor {
namespace {

// The timer's callback shares ownership of the promise, which keeps it alive after this function
// has returned.
base::Future<void> projectOpeningDelay(base::Duration delay) {
  auto promise = std::make_shared<base::Promise<void>>();
  base::Future<void> done = promise->future();
  base::EventLoop::current().startTimer(delay, [promise] { promise->setValue(); });
  return done;
}

base::Json projectOpeningError(std::string message) {
  base::Json answer = base::Json::object();
  answer["error"] = std::move(message);
  return answer;
}

// Work started and not awaited: a failure is printed, never lost.
base::Future<void> projectOpeningLogged(base::Future<void> work,
                                        std::function<void(const std::string&)> print) {
  std::exception_ptr failure;
  try {
    co_await work;
  } catch (...) {
    failure = std::current_exception();
  }
  if (failure && print) print("[open] " + base::exceptionText(failure));
}

// A path the index does not know is named by its last non-empty part between forward slashes,
// or is its own name when it has none.
std::string folderNameOf(const std::string& path) {
  // For "/work/shop//" the end moves back to 10 and the slash before it is at 5, which leaves
  // "shop". A path of slashes only, such as "/", is returned unchanged.
  std::size_t end = path.size();
  while (end > 0 && path[end - 1] == '/') --end;
  if (end == 0) return path;
  const std::size_t slash = path.rfind('/', end - 1);
  return slash == std::string::npos ? path.substr(0, end) : path.substr(slash + 1, end - slash - 1);
}

}  // namespace

// The state, service, history and claims are kept by reference, so they must outlive this object.
// The window manager is asked for through a function each time it is needed.
ProjectOpening::ProjectOpening(EditorProjectState& state, ProjectService& service, ProjectHistory& history,
                               std::function<app::ProjectWindowManager&()> windowManager,
                               const OpenClaims& claims, ProjectOpeningHooks hooks)
    : state_(state),
      service_(service),
      history_(history),
      windowManager_(std::move(windowManager)),
      claims_(claims),
      hooks_(std::move(hooks)) {}

void ProjectOpening::print(const std::string& line) const {
  if (hooks_.print) hooks_.print(line);
}

base::Future<base::Json> ProjectOpening::openProjectControl(base::Json arguments, ProjectOpenOrigin origin) {
  // The lookup is done only on a JSON object; anything else takes the end iterator and gets the
  // same "path is required" answer as a missing, empty or non-string path.
  const auto found = arguments.is_object() ? arguments.find("path") : arguments.end();
  if (found == arguments.end() || !found->is_string() || found->get<std::string>().empty()) {
    co_return projectOpeningError("path is required");
  }
  const std::string path = found->get<std::string>();
  if (!isAbsolutePath(path)) co_return projectOpeningError("path must be absolute");
  if (!base::isDirectory(path)) co_return projectOpeningError("not a directory: " + path);

  const std::optional<std::string>& openPath = state_.projectPath.value();
  // Both flags are worked out now because setProjectRoot below changes the path they look at. They
  // decide later steps, such as maximizing the window and the alreadyOpen value in the answer.
  const bool alreadyOpen = openPath && *openPath == path;
  const bool nothingOpen = !openPath || openPath->empty();
  // Fetched once, before the switch, so the handoff is armed and finished with the same agent.
  const std::shared_ptr<agents::AgentInterface> agent = agentNow();
  base::Future<bool> carried =
      alreadyOpen ? base::makeReadyFuture(false) : armProjectHandoff(agent, path, origin);
  if (alreadyOpen) {
    // The root is not set again for a project already open; only its preview is asked to reload.
    // The steps after this branch still run, so the studio is shown and a summary is answered.
    service_.requestPreviewReload();
  } else {
    // Only an opening by the agent carries the home conversation, and it is awaited so that this
    // is done before the root changes.
    if (origin == ProjectOpenOrigin::agent && hooks_.carryHomeConversation) {
      base::Future<void> carriedHome = hooks_.carryHomeConversation(path);
      co_await carriedHome;
    }
    base::Future<void> opened = state_.setProjectRoot(path);
    co_await opened;
    app::ProjectWindowManager& windows = windowManager_();
    // The window is maximized only when it goes from no project to its first one. Switching from
    // one project to another leaves its size alone.
    if (windows.supportsMultipleWindows() && nothingOpen) {
      base::Future<void> maximized = windows.maximizeCurrentWindow();
      co_await maximized;
    }
  }
  base::Future<bool> routed = waitForRouter();
  if (!co_await routed) {
    // The root has already been set here and is not put back, which is why the message says so.
    // The handoff is not started on this way out.
    co_return projectOpeningError("the window did not come up in time — the project is set but not shown");
  }
  showStudio();
  // Awaited before the summary, which reads the manifest and the selected configuration from the
  // service.
  base::Future<void> reloaded = service_.reload();
  co_await reloaded;
  // Started before the wait for the preview and not awaited, so neither holds up the other.
  startHandoff(agent, std::move(carried), origin, path);
  base::Future<bool> captured = waitForPreviewCapture();
  // A preview that is not ready in time is no error: the opening still succeeds and the summary
  // says previewReady false.
  const bool previewReady = co_await captured;
  base::Future<base::Json> summarized = projectSummary(previewReady);
  base::Json summary = co_await summarized;
  summary["alreadyOpen"] = alreadyOpen;
  co_return summary;
}

base::Future<base::Json> ProjectOpening::projectSummary(std::optional<bool> previewReady) const {
  // openProjectControl passes the result of its own wait, which then stands whatever the hook says
  // at this moment. A caller that passes nothing gets the hook's present answer, or false without
  // a hook.
  const bool ready = previewReady.value_or(hooks_.previewCaptureReady && hooks_.previewCaptureReady());
  base::Json summary = base::Json::object();
  const std::optional<std::string>& root = state_.projectPath.value();
  // With no project open the summary has just these three keys; readers must not count on the
  // others.
  if (!root || root->empty()) {
    summary["root"] = nullptr;
    summary["isProject"] = false;
    summary["previewReady"] = ready;
    return base::makeReadyFuture(std::move(summary));
  }
  const std::optional<project::ProjectManifest>& manifest = service_.manifest.value();
  summary["root"] = *root;
  summary["isProject"] = manifest.has_value();
  const std::optional<std::string> name = ProjectService::projectNameOf(*root);
  summary["projectName"] = name ? base::Json(*name) : base::Json(nullptr);
  // A folder without a manifest is a valid opening: it has a root, isProject false and this note,
  // but no entry, configurations or brand kit.
  if (!manifest) {
    summary["note"] = "no project.json — opened as plain folder";
  } else {
    summary["entry"] = manifest->entry.value_or(std::string(project::kDefaultEntry));
    base::Json configurations = base::Json::array();
    for (const project::BuildConfiguration& configuration : manifest->configurations) {
      base::Json item = base::Json::object();
      item["name"] = configuration.name;
      item["target"] = configuration.target;
      // The key is left out when the configuration has no entry of its own, so a reader can tell
      // that from an entry that is set.
      if (configuration.entry) item["entry"] = *configuration.entry;
      configurations.push_back(std::move(item));
    }
    summary["configurations"] = std::move(configurations);
    const std::optional<std::string>& selected = service_.selectedConfigurationName.value();
    summary["selectedConfiguration"] = selected ? base::Json(*selected) : base::Json(nullptr);
    if (manifest->brandKit) {
      base::Json kit = base::Json::object();
      kit["uid"] = manifest->brandKit->uid;
      // The uid is written whenever the manifest has a brand kit. The name is added only when the
      // hook knows a non-empty one.
      if (hooks_.brandKitName) {
        const std::optional<std::string> kitName = hooks_.brandKitName(manifest->brandKit->uid);
        if (kitName && !kitName->empty()) kit["name"] = *kitName;
      }
      summary["brandKit"] = std::move(kit);
    }
  }
  summary["previewReady"] = ready;
  return base::makeReadyFuture(std::move(summary));
}

// Unlike openProjectControl, this does not check the path, and it sets the root even when the same
// project is open. Callers must pass a usable folder.
base::Future<void> ProjectOpening::openFromProduct(std::string path, ProjectOpenOrigin origin) {
  const std::optional<std::string>& openPath = state_.projectPath.value();
  const bool alreadyOpen = openPath && *openPath == path;
  const std::shared_ptr<agents::AgentInterface> agent = agentNow();
  base::Future<bool> carried =
      alreadyOpen ? base::makeReadyFuture(false) : armProjectHandoff(agent, path, origin);
  if (!alreadyOpen && origin == ProjectOpenOrigin::agent && hooks_.carryHomeConversation) {
    base::Future<void> carriedHome = hooks_.carryHomeConversation(path);
    co_await carriedHome;
  }
  base::Future<void> opened = state_.setProjectRoot(path);
  co_await opened;
  showStudio();
  startHandoff(agent, std::move(carried), origin, path);
}

std::shared_ptr<agents::AgentInterface> ProjectOpening::agentNow() const {
  return hooks_.agent ? hooks_.agent() : nullptr;
}

void ProjectOpening::startHandoff(std::shared_ptr<agents::AgentInterface> agent, base::Future<bool> carried,
                                  ProjectOpenOrigin origin, const std::string& path) const {
  // After the opening answered: the agent hears where it works now.
  (void)finishProjectHandoff(std::move(agent), std::move(carried), ProjectHandoffKind::opened, std::nullopt,
                             origin, path, hooks_.print);
}

// Returns at once while the opening goes on. The caller gets no result; a failure goes to the
// print hook.
void ProjectOpening::openProjectFromProduct(std::string path, ProjectOpenOrigin origin) {
  (void)projectOpeningLogged(openFromProduct(std::move(path), origin), hooks_.print);
}

// Does nothing while there is no router. openProjectControl waits for the router before calling
// this, openFromProduct does not.
void ProjectOpening::showStudio() const {
  if (hooks_.routerExists && hooks_.routerExists() && hooks_.navigate) hooks_.navigate("/studio");
}

base::Future<bool> ProjectOpening::waitForRouter() const {
  const auto exists = [this] { return hooks_.routerExists && hooks_.routerExists(); };
  // Counts the pauses asked for, not the time that really passed. The hook is asked before the
  // first pause and again after the last: a limit of four polls would mean five questions. This
  // object must stay alive for the whole wait.
  base::Duration waited{};
  while (!exists()) {
    if (waited >= kRouterWait) co_return false;
    base::Future<void> slept = projectOpeningDelay(kRouterPoll);
    co_await slept;
    waited += kRouterPoll;
  }
  co_return true;
}

base::Future<bool> ProjectOpening::waitForPreviewCapture() const {
  // Without the hook nothing could ever report readiness, so the answer is false at once instead
  // of after the full wait.
  if (!hooks_.previewCaptureReady) co_return false;
  base::Duration waited{};
  while (!hooks_.previewCaptureReady()) {
    if (waited >= kPreviewWait) co_return false;
    base::Future<void> slept = projectOpeningDelay(kPreviewPoll);
    co_await slept;
    waited += kPreviewPoll;
  }
  // One more pause follows the first ready answer before true is returned; a preview that never
  // got ready skips it.
  base::Future<void> settled = projectOpeningDelay(kPreviewSettle);
  co_await settled;
  co_return true;
}

base::Future<void> ProjectOpening::openProjectFromLink(std::string path) {
  const std::optional<std::string> launched = windowManager_().launchProjectPath();
  // A link to the folder this window was launched with ends here, before a claim is made or a
  // question asked.
  if (launched && *launched == path) co_return;
  // The claim comes before the question, so when it is refused the person is not asked in this
  // window.
  if (!claims_.claimOpenProject(path)) co_return;
  // A link comes from outside: the person sees which folder it names before anything opens.
  if (!hooks_.confirmOpenLink) co_return;
  base::Future<bool> asked = hooks_.confirmOpenLink(path);
  if (!co_await asked) co_return;
  base::Future<void> served = serveOpenProjectLink(std::move(path));
  co_await served;
}

base::Future<void> ProjectOpening::serveOpenProjectLink(std::string path) {
  app::ProjectWindowManager& windows = windowManager_();
  const ProjectWindows kind =
      windows.supportsMultipleWindows() ? ProjectWindows::separate : ProjectWindows::single;
  // The decision depends on whether the platform can have several windows and on what is open
  // here. Only the first case changes this window's project; a new window leaves it as it is, and
  // focusOnly does nothing more.
  switch (decideOpenProject(kind, state_.projectPath.value(), path)) {
    case OpenProjectDisposition::here: {
      base::Json arguments = base::Json::object();
      arguments["path"] = path;
      base::Future<base::Json> opening = openProjectControl(std::move(arguments));
      const base::Json answer = co_await opening;
      // openProjectControl reports its refusals in the answer instead of throwing, so they have to
      // be looked for here or they would go unnoticed. Its errors are plain strings, which the
      // conversion below relies on.
      if (answer.contains("error")) {
        print("[deep link] не открыт " + path + ": " + answer["error"].get<std::string>());
      }
      break;
    }
    case OpenProjectDisposition::newWindow: {
      base::Future<void> opened = windows.openProjectWindow(path);
      co_await opened;
    } break;
    case OpenProjectDisposition::focusOnly:
      break;
  }
}

std::vector<RecentProjectInfo> ProjectOpening::recentProjects() const {
  // Labels by path from the index. When a path occurs twice, emplace keeps the first label.
  std::map<std::string, std::string> labels;
  if (hooks_.indexEntries)
    for (const ProjectIndexEntry& indexed : hooks_.indexEntries())
      labels.emplace(indexed.path, indexed.label());
  std::vector<RecentProjectInfo> rows;
  // Rows keep the history's order. Entries the index does not know are listed too, under their
  // folder's name.
  for (const ProjectHistoryEntry& entry : history_.entries()) {
    const auto label = labels.find(entry.path);
    std::string name = label != labels.end() ? label->second : folderNameOf(entry.path);
    rows.push_back(RecentProjectInfo{entry.path, std::move(name), entry.openedAt});
  }
  return rows;
}

// Lists only projects with a folder on this machine: entries marked missing and those with an
// empty path are passed over. Without the index hook the list is empty.
std::vector<RecentProjectInfo> ProjectOpening::knownProjects() const {
  std::vector<RecentProjectInfo> rows;
  if (!hooks_.indexEntries) return rows;
  for (const ProjectIndexEntry& entry : hooks_.indexEntries())
    if (!entry.missing && !entry.path.empty()) rows.push_back({entry.path, entry.label(), entry.openedAt});
  return rows;
}

std::vector<std::string> ProjectOpening::projectKinds() const {
  std::vector<std::string> kinds;
  const std::optional<project::ProjectManifest>& manifest = service_.manifest.value();
  if (!manifest) return kinds;
  // Each kind is listed once, in the order of its first configuration: app, site, app gives app,
  // site.
  for (const project::BuildConfiguration& configuration : manifest->configurations) {
    if (std::find(kinds.begin(), kinds.end(), configuration.kind) == kinds.end())
      kinds.push_back(configuration.kind);
  }
  return kinds;
}

}  // namespace tovik::editor
