#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/async/future.h"
#include "project/changes/change_facts.h"

namespace tovik::git {

// One model call: the system and user texts in, the model's raw reply out (or a failure).
using CommitAsker = std::function<base::Future<std::string>(std::string system, std::string user)>;

struct CommitMessageOutcome {
  std::string message;
  bool fromModel = false;
  // Why the plain message was used; empty when the model wrote it.
  std::string fallbackReason;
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
