#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "project/changes/change_facts.h"

namespace tovik::git {

// One model call: the system and user texts in, the model's raw reply out (or a failure).
using CommitAsker = std::function<base::Future<std::string>(std::string system, std::string user)>;

// Why a plain message stands in for the model's: the kind, the back end asked and what failed,
// so that each view words it in its own language.
enum class CommitFallbackKind { none, nothingChanged, noBackend, failed, noModel, notInstalled, timedOut, emptyReply };

// What an asker throws when the program it runs is not on this machine.
struct CommitProgramMissing : std::runtime_error {
  using std::runtime_error::runtime_error;
};

struct CommitFallback {
  CommitFallbackKind kind = CommitFallbackKind::none;
  std::string backend;
  std::string detail;
  bool operator==(const CommitFallback&) const = default;
};

// "nothingChanged", "timedOut"…; "" for none.
[[nodiscard]] const char* commitFallbackKindName(CommitFallbackKind kind);
// The reason in English, for logs and reports: "local took longer than 45s".
[[nodiscard]] std::string commitFallbackReason(const CommitFallback& fallback);

struct CommitMessageOutcome {
  std::string message;
  bool fromModel = false;
  // Why the plain message was used; empty when the model wrote it.
  std::string fallbackReason;
  CommitFallback fallback;
  bool operator==(const CommitMessageOutcome&) const = default;
};

// Proposes a commit message through the chat's selected back end, falling back to a plain message
// built from the facts when there is no model, it fails, it is too slow or it says nothing.
class CommitMessageService {
 public:
  static constexpr std::chrono::seconds kTimeout{45};
  using BackendId = std::function<std::string()>;
  using AskerFor = std::function<base::Future<std::optional<CommitAsker>>(std::string backendId)>;

  CommitMessageService(BackendId backendId, AskerFor askerFor);

  // Never fails. A call that outlives the time-out goes on; its late reply is dropped.
  base::Future<CommitMessageOutcome> generate(std::vector<project::ChangeFacts> facts, std::string locale,
                                              std::string projectName, std::string note = "") const;

 private:
  BackendId backendId_;
  AskerFor askerFor_;
};

}  // namespace tovik::git
