/*
 * Reads and writes the repository section and derives changed copies of it. Reading falls back to
 * the struct's defaults, writing spells them out, and the changing methods return a new value and
 * leave the original as it was.
 */
#include "project/manifest/project_git.h"

#include "project/manifest/json_reading.h"

namespace tovik::project {

std::optional<ProjectGit> ProjectGit::fromJson(const base::Json& value) {
  if (!value.is_object()) return std::nullopt;
  ProjectGit git;
  git.remote = json::nonEmptyText(json::present(value, "remote"));
  // Without a usable branch the struct's "main" stays in place, and toJson() then writes that out.
  if (auto branch = json::nonEmptyText(json::present(value, "defaultBranch")))
    git.defaultBranch = std::move(*branch);
  if (const auto* policy = base::getMember(value, "policy")) git.policy = GitPolicy::fromJson(*policy);
  return git;
}

base::Json ProjectGit::toJson() const {
  base::Json object = base::Json::object();
  if (remote) object["remote"] = *remote;
  object["defaultBranch"] = defaultBranch;
  object["policy"] = policy.toJson();
  return object;
}

// An empty remote is stored as given: hasRemote() is then false, though toJson() still writes the
// key.
ProjectGit ProjectGit::copyWith(std::optional<std::string> newRemote,
                                std::optional<std::string> newDefaultBranch,
                                std::optional<GitPolicy> newPolicy) const {
  ProjectGit copy = *this;
  if (newRemote) copy.remote = std::move(newRemote);
  if (newDefaultBranch) copy.defaultBranch = std::move(*newDefaultBranch);
  if (newPolicy) copy.policy = std::move(*newPolicy);
  return copy;
}

ProjectGit ProjectGit::withoutRemote() const {
  ProjectGit copy = *this;
  copy.remote.reset();
  return copy;
}

}  // namespace tovik::project
