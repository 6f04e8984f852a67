#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "git/models/git_engine_config.h"
#include "git/sidecar/git_repo.h"
#include "git/sidecar/sidecar_client.h"

namespace tovik::git {

// The engine-level operations; with no engine every one fails with engineMissing.
class SidecarGitEngine {
 public:
  SidecarGitEngine(std::optional<std::string> path, std::function<void(const std::string&)> onStderr,
                   SidecarClientOptions options = {});
  ~SidecarGitEngine();

  bool hasEngine() const { return client_ != nullptr; }
  SidecarClient& client();
  base::Future<std::shared_ptr<GitRepo>> open(std::string root);
  // The repository at `root` without waiting for an open's answer: reads asked of it go out
  // beside the open, and each fails on its own when the folder holds no repository.
  std::shared_ptr<GitRepo> repoAt(std::string root);
  base::Future<std::shared_ptr<GitRepo>> init(std::string root, std::string initialBranch);
  // An empty remote's clone is on the branch its HEAD names, else on defaultBranch.
  base::Future<std::shared_ptr<GitRepo>> clone(std::string root, std::string url,
                                               std::optional<std::string> branch,
                                               std::optional<std::string> defaultBranch = std::nullopt);
  base::Future<void> probeRemote(std::string root, std::string url, std::optional<GitAuth> auth);
  base::Future<void> configure(GitEngineConfig config);
  // The engine process started before a request needs it; with no engine, at once.
  base::Future<void> start();
  base::Future<void> dispose();

 private:
  std::shared_ptr<SidecarClient> client_;
};

}  // namespace tovik::git
