/*
 * Picks the asker for a back-end id: two branches and the unknown id answer with a ready future,
 * while the local server's answer waits for its health check.
 */
#include "git/messages/commit_askers.h"

#include "agents/coding_agent/claude_binary_resolver.h"
#include "agents/http/deep_seek_build_origins.h"

namespace tovik::git {

base::Future<std::optional<CommitAsker>> buildCommitAsker(std::string backendId,
                                                          agents::DeepSeekTokenProvider tokens) {
  if (backendId == "deepseek") {
    return base::makeReadyFuture(
        deepSeekCommitAsker(agents::deepSeekConfigStoreForThisProcess().read(), std::move(tokens)));
  }
  if (backendId == "claude") {
    // Passes the lookup as a function, so this branch itself does not wait for the program to be
    // found.
    return base::makeReadyFuture(std::optional<CommitAsker>(
        claudeCommitAsker([] { return agents::ClaudeBinaryResolver::instance().resolve(); })));
  }
  if (backendId == "local") return narveCommitAsker(agents::currentEnvironment());
  return base::makeReadyFuture(std::optional<CommitAsker>());
}

}  // namespace tovik::git
