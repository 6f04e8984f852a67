#pragma once

#include <optional>
#include <string>

#include "base/json/json_fwd.h"
#include "project/manifest/git_policy.h"

namespace tovik::project {

// The "git" section of project.json: the repository's remote, default branch and policy.
struct ProjectGit {
  std::optional<std::string> remote;
  std::string defaultBranch = "main";
  GitPolicy policy;

  // Absent when the value is not an object; never fails.
  static std::optional<ProjectGit> fromJson(const base::Json& value);
  base::Json toJson() const;

  bool hasRemote() const { return remote.has_value() && !remote->empty(); }
  // A field not given keeps its value, so this cannot remove the remote.
  ProjectGit copyWith(std::optional<std::string> newRemote,
                      std::optional<std::string> newDefaultBranch = std::nullopt,
                      std::optional<GitPolicy> newPolicy = std::nullopt) const;
  ProjectGit withoutRemote() const;

  bool operator==(const ProjectGit&) const = default;
};

}  // namespace tovik::project
