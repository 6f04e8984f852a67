#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "base/async/owner_bound_promise.h"
#include "base/async/stream_subscription.h"
#include "editor/services/git/ambient_recipe.h"
#include "git/models/git_engine_config.h"
#include "git/session/git_session.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::git {
class GitSidecarLocator;
class SidecarGitEngine;
class SshKeyManager;
}  // namespace tovik::git

namespace tovik::editor {

class EditorProjectState;
class GitSession;
class OffscreenScreenSnapshots;
class ProjectService;

// The screens the git window compares, drawn with their imports read from the disk and in the
// studio's `recipe`.
std::unique_ptr<OffscreenScreenSnapshots> studioScreenSnapshots(AmbientRecipeProvider recipe);

// The editor's one owner of everything git: the engine, found when the first project opens,
// and the session that follows the open project. Its coroutines stop at the first wait after it
// is freed; they run on after dispose(), which waits for them.
class GitService {
 public:
  // The project service's change streams (documents and data, manifest and theme files, assets)
  // ask the session to refresh; none in tests that drive the session alone.
  // `recipe` is how the studio renders the open project, for the snapshots of its revisions.
  GitService(EditorProjectState& projectState, ProjectService* projectService,
             AmbientRecipeProvider recipe = nullptr);
  ~GitService();

  GitSession& session() { return *session_; }
  OffscreenScreenSnapshots& snapshots() { return *snapshots_; }
  // The code editor's open documents: written before and reloaded after every git operation.
  void attachBuffers(WorktreeBuffers buffers) { buffers_ = std::move(buffers); }
  // The engine; one without an executable until the search has found one.
  git::SidecarGitEngine& engine();
  base::Future<void> dispose();
  // The saved author, which the engine commits as, and who to offer; given to the session.
  void setAuthorStore(GitAuthorStore store);
  // Sends the engine the saved author (when both name and e-mail are given), the ssh program
  // and the studio's key; a refusal is logged, not passed on.
  base::Future<void> configureEngine();
  // Settles once the engine has been looked for and, when there is one, its process has started
  // or failed to: the service starts it as soon as it is made, not at a project's first refresh.
  base::Future<void> engineStarted();
  base::LifetimeToken waitToken() const { return owned_.token(); }

 private:
  // A project the person trusts (the agent's own answer) runs the commands its repository names;
  // the engine is told before the project's first request.
  // True when the engine was told of a trust it did not know.
  bool noteTrust(const std::string& root);
  void keepTrust(const std::string& root);
  // The last configuration with the trusted folders, sent at once.
  void sendConfig();
  base::Future<void> onProjectRoot(std::optional<std::string> root);
  base::Future<void> resolveEngine();
  // Whether the engine started and said hello; a failure is printed.
  base::Future<bool> startEngine(git::SidecarGitEngine* engine);
  static base::Future<void> awaitStart(base::Future<bool> starting);
  // The engine's path: the one started early when it said hello, else the one the probe accepts.
  base::Future<std::optional<std::string>> locateEngine(git::SidecarGitEngine* early,
                                                        std::optional<base::Future<bool>> starting);
  // The engine of the path the locator would probe, started at once: its hello stands for the probe.
  std::unique_ptr<git::SidecarGitEngine> startEarly(std::optional<base::Future<bool>>& starting);

  EditorProjectState& projectState_;
  std::unique_ptr<git::GitSidecarLocator> locator_;
  std::unique_ptr<git::SidecarGitEngine> engine_;
  std::unique_ptr<OffscreenScreenSnapshots> snapshots_;
  WorktreeBuffers buffers_;
  std::unique_ptr<GitSession> session_;
  std::shared_ptr<git::SshKeyManager> keys_;
  std::string sshProgram_;
  git::GitEngineConfig config_;
  std::vector<std::string> trusted_;
  std::optional<base::Future<void>> resolution_;
  std::optional<base::Future<void>> started_;
  quillon::ListenerHandle projectListener_;
  quillon::ListenerHandle comingListener_;
  quillon::ListenerHandle manifestListener_;
  std::vector<base::StreamSubscription> watchSubscriptions_;
  base::Lifetime alive_;
  // Ends only as the service is freed.
  base::Lifetime owned_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::GitService&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::GitService>;
};
