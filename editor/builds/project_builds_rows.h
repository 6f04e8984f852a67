#pragma once

#include <array>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "editor/services/pre_publish_checklist.h"
#include "language/values/tovik_value.h"
#include "platform/client/account_model/build_records.h"

namespace tovik::editor {

class ProjectBuildsSession;

// What one download of a task shows.
struct BuildDownloadFacts {
  std::optional<int> percent;
  bool failed = false;
  std::optional<std::string> savedPath;
};

// Everything the builds document is fed, read from the session at one moment.
struct ProjectBuildsFacts {
  platform::BuildsAccess access = platform::BuildsAccess::ok;
  std::int64_t publicationLimit = 0, publicationsUsed = 0;
  bool linked = false, maximized = false, loading = false, busy = false, failed = false, unavailable = false;
  bool checking = false, canPublishContent = false, canAddStoreConfiguration = false;
  std::vector<platform::ProjectBuild> builds;
  std::vector<project::BuildConfiguration> configurations;
  std::vector<std::string> chosen;
  std::optional<std::string> filter, selectedRevision, storeConfigurationAdded, actionError;
  std::map<std::string, platform::ProjectBuildReadiness> readiness;
  std::optional<platform::ProjectBuildReadiness> overall;
  PrePublishChecklist checklist;
  std::vector<std::string> domains;
  std::optional<std::set<std::string>> servedDomains;
  std::optional<std::string> ownerUserId;
  std::map<std::string, BuildDownloadFacts> downloads;
  platform::WallTime now;
};

ProjectBuildsFacts projectBuildsFactsOf(const ProjectBuildsSession& session, platform::WallTime now);

// The 32 published values, in the order of `ProjectBuildsDataBuilder::kOutputs`.
using ProjectBuildsValues = std::array<language::TovikValue, 32>;
ProjectBuildsValues projectBuildsValues(const ProjectBuildsFacts& facts);

// The `artifact` setting, else the kind its target makes.
std::string buildArtifactKindOf(const project::BuildConfiguration& configuration);
// "m:ss" under an hour, else "h:mm:ss"; empty when either end is missing or the span is negative.
std::string buildSpanText(const std::optional<platform::WallTime>& from,
                          const std::optional<platform::WallTime>& to);
// "yyyy-mm-dd hh:mm:ss" in the local zone.
std::string buildLocalTimeText(platform::WallTime time);
std::string buildListStateOf(const ProjectBuildsFacts& facts);

}  // namespace tovik::editor
