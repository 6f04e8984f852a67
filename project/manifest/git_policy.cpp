/*
 * Maps the git policy to and from JSON, applies partial changes and hashes it. Reading starts from
 * a default policy and overwrites just the fields that hold usable values, while writing puts out
 * every field, defaults included. The JSON keys and integration names in the reader and the writer
 * must stay in step, or a saved choice silently returns to its default.
 */
#include "project/manifest/git_policy.h"

#include "project/manifest/hash_combine.h"
#include "project/manifest/json_reading.h"

namespace tovik::project {

const char* gitIntegrationName(GitIntegration integration) {
  switch (integration) {
    case GitIntegration::merge:
      return "merge";
    case GitIntegration::squash:
      return "squash";
    case GitIntegration::rebase:
      return "rebase";
  }
  // Reached only by a value outside the enumerators, for instance one made by a cast; it then gets
  // the default's name.
  return "rebase";
}

GitPolicy GitPolicy::fromJson(const base::Json& value) {
  GitPolicy policy;
  if (!value.is_object()) return policy;
  if (auto flow = json::nonEmptyText(json::present(value, "flow"))) policy.flow = std::move(*flow);
  // "rebase" needs no branch because it is the default; an absent, unknown or differently cased
  // text such as "Merge" ends up there too.
  const auto integration = base::getString(value, "integration");
  if (integration == "merge") {
    policy.integration = GitIntegration::merge;
  } else if (integration == "squash") {
    policy.integration = GitIntegration::squash;
  }
  // Unlike flow, the prefix is not tested for being empty here.
  if (auto prefix = base::getString(value, "featurePrefix")) policy.featurePrefix = std::move(*prefix);
  // Writes the field only when a boolean was found, so each switch keeps its own default, which is
  // true for some and false for others.
  auto readSwitch = [&value](const char* key, bool& field) {
    if (const auto flag = base::getBool(value, key)) field = *flag;
  };
  readSwitch("requireUpToDateBeforePush", policy.requireUpToDateBeforePush);
  readSwitch("autoCommitOnCloudPublish", policy.autoCommitOnCloudPublish);
  readSwitch("protectMain", policy.protectMain);
  readSwitch("deleteBranchOnFinish", policy.deleteBranchOnFinish);
  readSwitch("pushOnCommit", policy.pushOnCommit);
  return policy;
}

base::Json GitPolicy::toJson() const {
  base::Json object = base::Json::object();
  object["flow"] = flow;
  object["integration"] = gitIntegrationName(integration);
  object["featurePrefix"] = featurePrefix;
  object["requireUpToDateBeforePush"] = requireUpToDateBeforePush;
  object["autoCommitOnCloudPublish"] = autoCommitOnCloudPublish;
  object["protectMain"] = protectMain;
  object["deleteBranchOnFinish"] = deleteBranchOnFinish;
  object["pushOnCommit"] = pushOnCommit;
  return object;
}

// Each test asks whether a change is present, not whether it is true: protectMain holding false
// switches the protection off, while nullopt leaves it alone.
GitPolicy GitPolicy::copyWith(const GitPolicyChanges& changes) const {
  GitPolicy copy = *this;
  if (changes.integration) copy.integration = *changes.integration;
  if (changes.featurePrefix) copy.featurePrefix = *changes.featurePrefix;
  if (changes.requireUpToDateBeforePush) copy.requireUpToDateBeforePush = *changes.requireUpToDateBeforePush;
  if (changes.autoCommitOnCloudPublish) copy.autoCommitOnCloudPublish = *changes.autoCommitOnCloudPublish;
  if (changes.protectMain) copy.protectMain = *changes.protectMain;
  if (changes.deleteBranchOnFinish) copy.deleteBranchOnFinish = *changes.deleteBranchOnFinish;
  if (changes.pushOnCommit) copy.pushOnCommit = *changes.pushOnCommit;
  return copy;
}

// Covers the same fields as operator==, so equal policies hash equally. The order of the calls
// affects the result, because each step mixes in the seed so far.
std::size_t GitPolicy::hash() const {
  std::size_t seed = 0;
  hashCombine(seed, flow);
  hashCombine(seed, static_cast<int>(integration));
  hashCombine(seed, featurePrefix);
  hashCombine(seed, requireUpToDateBeforePush);
  hashCombine(seed, autoCommitOnCloudPublish);
  hashCombine(seed, protectMain);
  hashCombine(seed, deleteBranchOnFinish);
  hashCombine(seed, pushOnCommit);
  return seed;
}

}  // namespace tovik::project
