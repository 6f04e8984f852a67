#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "agent_tools/studio/git_control.h"
#include "base/async/future.h"
#include "base/async/lifetime.h"
#include "base/async/owner_bound_promise.h"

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
// pull and clone handed to the consent gate. A failure answers with its message. Its coroutines
// stop at the first wait after it is freed.
class AgentGitTools final : public agent_tools::GitControl {
 public:
  using EngineProvider = std::function<git::SidecarGitEngine&()>;
  using FolderProvider = std::function<std::optional<std::string>()>;
  // Makes sure the projects folder exists; nothing when there is none.
  using ProjectsFolder = std::function<base::Future<std::optional<std::string>>()>;
  // Given the act, the folder it works on and the operation to run once the person agrees;
  // answers with the gate's card.
  using NetworkConsent = std::function<base::Future<agent_tools::ConsentCard>(
      GitNetworkAct, std::string, std::function<base::Future<void>()>)>;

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
  // Told after each answer (the git window shows what an agent did without waiting for a file event).
  void setAnswered(std::function<void()> answered) { answered_ = std::move(answered); }

  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::GitStatusReport>> status() override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::GitLogReport>> log(
      agent_tools::GitLogRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::GitCommitReport>> commit(
      agent_tools::GitCommitRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::GitBranchReport>> branch(
      agent_tools::GitBranchRequest request) override;
  agent_tools::StudioAnswer<agent_tools::StudioReply<agent_tools::GitRemoteReport>> remote(
      agent_tools::GitRemoteRequest request) override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::GitTransferReport>> push() override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::GitTransferReport>> pull() override;
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::GitCloneReport>> clone(
      agent_tools::GitCloneRequest request) override;

  // The clone's folder name: the address's last piece without ".git"; "repository" when nothing
  // (or only "." or "..") is left.
  static std::string folderFor(const std::string& url);
  base::LifetimeToken waitToken() const { return alive_.token(); }

 private:
  // Runs on the working folder's repository; a git failure or a missing folder answers its message.
  template <typename Reply, typename Run>
  agent_tools::StudioAnswer<Reply> onRepository(Run run);
  agent_tools::StudioAnswer<agent_tools::ConsentReply<agent_tools::GitTransferReport>> transfer(
      GitNetworkAct act);
  base::Future<agent_tools::ConsentReply<agent_tools::GitCloneReport>> askToClone(
      agent_tools::GitCloneRequest request);

  EngineProvider engine_;
  FolderProvider workingFolder_;
  NetworkConsent consent_;
  ProjectsFolder projectsFolder_;
  Credentials credentials_;
  TokenKeeper tokenKeeper_;
  DefaultBranch defaultBranch_;
  std::function<void()> answered_;
  base::Lifetime alive_;
};

}  // namespace tovik::editor

template <class T, class... Args>
struct std::coroutine_traits<base::Future<T>, tovik::editor::AgentGitTools&, Args...> {
  using promise_type = base::OwnerBoundPromise<T, tovik::editor::AgentGitTools>;
};
