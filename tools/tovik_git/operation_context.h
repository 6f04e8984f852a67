#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/tovik_git/engine_error.h"

namespace tovik_git {

class CertificateTrust;
class GitCommandNeedsCache;
class HistoryOrderCache;
class RepositoryCache;

// What the studio set through "configure": the ssh program, key and known-hosts file and the
// author of commits. Read by every later operation.
struct EngineConfig {
  std::optional<std::string> sshCommand;
  std::optional<std::string> sshKeyPath;
  std::optional<std::string> knownHostsPath;
  std::optional<std::string> authorName;
  std::optional<std::string> authorEmail;
  // Folders whose repositories may run the commands they name (filters, hooks, fsmonitor).
  std::vector<std::string> trustedFolders;
};

// One request while it runs on its worker thread.
struct OperationContext {
  std::int64_t id = 0;
  std::string op;
  std::optional<std::string> repo;
  Json args = Json::object();
  EngineConfig config;
  std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
  // Where a request that only reads borrows a repository kept open by earlier requests; none
  // opens afresh.
  RepositoryCache* repositories = nullptr;
  // Where the log keeps the order of the histories it walked; none walks every time.
  HistoryOrderCache* histories = nullptr;
  // Where what the repository needs the git command for is kept; none reads it every time.
  GitCommandNeedsCache* needs = nullptr;
  // Loaded before a network operation talks to a remote; none leaves libgit2's own.
  CertificateTrust* certificates = nullptr;
  // Run on the request's worker once its answer is out: work that readies later requests.
  std::function<void()> afterAnswer;
  // Writes an event line {"event", "id", "data"} for this request.
  std::function<void(const std::string& event, const Json& data)> emit;

  bool isCancelled() const { return cancelled->load(); }
  void throwIfCancelled() const {
    if (isCancelled()) throw EngineError("cancelled", op + " was cancelled");
  }
  const std::string& repoPath() const;
};

// Typed reads of the request's arguments; a wrong type is an invalid request.
std::string argString(const OperationContext& context, const char* key);
std::optional<std::string> argOptionalString(const OperationContext& context, const char* key);
std::string argStringOr(const OperationContext& context, const char* key, const std::string& fallback);
bool argBool(const OperationContext& context, const char* key, bool fallback);
std::int64_t argInt(const OperationContext& context, const char* key, std::int64_t fallback);

}  // namespace tovik_git
