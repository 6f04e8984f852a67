#pragma once

#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "quillon/foundation/change_notifier.h"

namespace tovik::git {
class GitSidecarLocator;
class SidecarGitEngine;
}  // namespace tovik::git

namespace tovik::editor {

class EditorProjectState;
class GitSession;

// The editor's one owner of everything git: the engine, found when the first project opens,
// and the session that follows the open project.
class GitService {
 public:
  explicit GitService(EditorProjectState& projectState);
  ~GitService();

  GitSession& session() { return *session_; }
  // The engine; one without an executable until the search has found one.
  git::SidecarGitEngine& engine();
  base::Future<void> dispose();

 private:
  base::Future<void> onProjectRoot(std::optional<std::string> root);
  base::Future<void> resolveEngine();

  EditorProjectState& projectState_;
  std::unique_ptr<git::GitSidecarLocator> locator_;
  std::unique_ptr<git::SidecarGitEngine> engine_;
  std::unique_ptr<GitSession> session_;
  std::optional<base::Future<void>> resolution_;
  quillon::ListenerHandle projectListener_;
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tovik::editor
