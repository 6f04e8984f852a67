#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "base/async/future.h"
#include "base/json/json_fwd.h"

namespace tovik::git {
class GitRepo;
struct GitAuth;
class SidecarGitEngine;
}  // namespace tovik::git

namespace tovik::editor {

// The git operations that reach the network or bring in outside code; each needs the person's consent.
enum class GitNetworkAct { push, pull, clone };
std::string gitNetworkActName(GitNetworkAct act);

// Agents' git: status, log, commit, branch and remote on the agent's working folder, and push,
// pull and clone handed to the consent gate. Every answer is a string-keyed map; a failure is a
// map with the one key "error".
class AgentGitTools {
 public:
  using EngineProvider = std::function<git::SidecarGitEngine&()>;
  using FolderProvider = std::function<std::optional<std::string>()>;
  // Makes sure the projects folder exists; nothing when there is none.
  using ProjectsFolder = std::function<base::Future<std::optional<std::string>>()>;
  // Given the act, the folder it works on and the operation to run once the person agrees;
  // answers with the gate's map.
  using NetworkConsent = std::function<base::Future<base::Json>(GitNetworkAct, std::string,
                                                                std::function<base::Future<void>()>)>;

  // The stored https token of a remote address, as the git window uses it.
  using Credentials = std::function<base::Future<std::optional<git::GitAuth>>(std::string)>;
  // The project's default branch, where a clone of an empty remote lands when the remote names none.
  using DefaultBranch = std::function<std::string()>;
  // Keeps a token for an address (given without it) in the credential store.
  using TokenKeeper = std::function<base::Future<void>(std::string url, std::string token)>;

  AgentGitTools(EngineProvider engine, FolderProvider workingFolder, NetworkConsent consent,
                ProjectsFolder projectsFolder);
  void setCredentials(Credentials credentials) { credentials_ = std::move(credentials); }
  void setTokenKeeper(TokenKeeper keeper) { tokenKeeper_ = std::move(keeper); }
  void setDefaultBranch(DefaultBranch branch) { defaultBranch_ = std::move(branch); }

  base::Future<std::optional<base::Json>> call(std::string op, base::Json args);

  // The clone's folder name: the address's last piece without ".git"; "repository" when nothing
  // (or only "." or "..") is left.
  static std::string folderFor(const std::string& url);

 private:
  base::Future<base::Json> dispatch(std::string op, base::Json args);
  base::Future<base::Json> clone(base::Json args);

  EngineProvider engine_;
  FolderProvider workingFolder_;
  NetworkConsent consent_;
  ProjectsFolder projectsFolder_;
  Credentials credentials_;
  TokenKeeper tokenKeeper_;
  DefaultBranch defaultBranch_;
};

}  // namespace tovik::editor
