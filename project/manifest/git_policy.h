#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include "base/json/json_fwd.h"

namespace tovik::project {

// How work from a branch is brought into another.
enum class GitIntegration { merge, squash, rebase };

const char* gitIntegrationName(GitIntegration integration);

struct GitPolicyChanges;

// The switches of the studio's git integration for one project.
struct GitPolicy {
  std::string flow = "trunk";
  GitIntegration integration = GitIntegration::rebase;
  std::string featurePrefix = "feature/";
  bool requireUpToDateBeforePush = true;
  bool autoCommitOnCloudPublish = false;
  bool protectMain = true;
  bool deleteBranchOnFinish = true;
  bool pushOnCommit = true;

  // Never fails: a value that is not an object gives the default policy, an unusable field
  // its default.
  static GitPolicy fromJson(const base::Json& value);
  // All eight keys, always.
  base::Json toJson() const;
  // `flow` always keeps its value.
  GitPolicy copyWith(const GitPolicyChanges& changes) const;

  std::size_t hash() const;
  bool operator==(const GitPolicy&) const = default;
};

struct GitPolicyChanges {
  std::optional<GitIntegration> integration = std::nullopt;
  std::optional<std::string> featurePrefix = std::nullopt;
  std::optional<bool> requireUpToDateBeforePush = std::nullopt;
  std::optional<bool> autoCommitOnCloudPublish = std::nullopt;
  std::optional<bool> protectMain = std::nullopt;
  std::optional<bool> deleteBranchOnFinish = std::nullopt;
  std::optional<bool> pushOnCommit = std::nullopt;
};

}  // namespace tovik::project

template <>
struct std::hash<tovik::project::GitPolicy> {
  std::size_t operator()(const tovik::project::GitPolicy& policy) const { return policy.hash(); }
};
